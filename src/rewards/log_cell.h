// One row of the withdrawal log: a past withdrawal, or the closing row that says there is no more.
#pragma once

#include <vector>

#include "engine/components/component.h"
#include "engine/node.h"
#include "engine/template_registry.h"
#include "server/net_cash_log.h"

namespace zorvek {

// Template properties are node paths from the row: "contain", "nomoreData", "showId", "dateText",
// "cashNum" (labels) and "stateMarks", whose children are the state marks in state order.
class LogCell : public engine::Component {
  public:
    engine::Node* Contain = nullptr;
    engine::Node* NomoreData = nullptr;
    // Labels: the row number, the withdrawal time and the amount.
    engine::Node* ShowId = nullptr;
    engine::Node* DateText = nullptr;
    engine::Node* CashNum = nullptr;
    std::vector<engine::Node*> StateMark;

    // Row idx showing data; without data, the closing row.
    void SetData(int idx, const NetCashLog* data);

    // Adds the component type "LogCell" to a template registry.
    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace zorvek
