// Cost of one game event dispatched to ten triggers whose conditions hold, parsed at every check or cached.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/class_factory.h"
#include "data/tables/data_row_registry.h"
#include "data/tables/gm_trigger_info.h"
#include "events/base_event_action.h"
#include "events/condition_lambda.h"
#include "events/game_event.h"
#include "events/mu_parser_lambda.h"
#include "events/trigger_service.h"
#include "framework/data_table/data_table_manager.h"

namespace {

using zorvek::LambdaParameter;
using zorvek::LambdaValue;

long long s_Runs = 0;

class CountingAction : public zorvek::BaseEventAction {
  public:
    using BaseEventAction::BaseEventAction;
    void Execute(zorvek::GameEvent&) override { ++s_Runs; }
};

using Conditions = std::vector<std::string>;

// Ten conditions like the shipped table's ("a > 10"): one comparison of the event's int.
Conditions OneComparisonEach() {
    Conditions conditions;
    for (int bound = 2; bound <= 11; ++bound) conditions.push_back(fmt::format("count > {0}", bound));
    return conditions;
}

// Ten conditions of the kinds designers write, from a lone name to a choice between comparisons.
Conditions Mixed() {
    return {"isHero",
            "count > 10",
            "isHero && count > 10",
            "count >= 12 || !isHero",
            "count % 2 == 0",
            "isHero == true",
            "count / 4 == 3",
            "isHero ? count > 5 : count > 50",
            "!(count < 10) && isHero",
            "count != 0 && (count & 1) == 0"};
}

// Parses each text with its parameters' names and types once, then only calls it.
class CachingEvaluator final : public zorvek::LambdaEvaluator {
  public:
    LambdaValue Evaluate(std::string_view expression, std::span<const LambdaParameter> parameters) override {
        std::string key(expression);
        for (const LambdaParameter& parameter : parameters) {
            key += fmt::format("\n{0}:{1}", parameter.name, parameter.value.index());
        }
        std::unique_ptr<zorvek::MuParserLambda>& lambda = m_Parsed[key];
        if (lambda == nullptr) {
            lambda = std::make_unique<zorvek::MuParserLambda>();
            lambda->Parse(expression, parameters);
        }
        return lambda->Invoke(parameters);
    }
    std::vector<std::string> ParameterNames(std::string_view expression) override {
        return zorvek::MuParserLambda::ParameterNames(expression);
    }

  private:
    std::map<std::string, std::unique_ptr<zorvek::MuParserLambda>> m_Parsed;
};

// A trigger for each condition, read from a trigger table as the game reads them, all of one
// event type and one action, so that every one is selected and runs.
void RegisterTriggers(zorvek::TriggerService& service, const Conditions& conditions,
                      zorvek::LambdaEvaluator& evaluator) {
    zorvek::ClassFactory::Register<CountingAction, zorvek::GMTriggerInfo>("Zorvek.CountingAction");
    std::string text;
    int id = 0;
    for (const std::string& condition : conditions) {
        text += fmt::format("\t{0}\t\t{1}\t1\tCountingAction\t0\t1\t0\t1\t0\t0\tbench\n", ++id, condition);
    }
    framework::DataTableManager tables;
    const auto loaded = tables.CreateDataTable(*zorvek::DataRowRegistry::Find("Zorvek.GMTriggerInfo"), "",
                                               text, framework::DataTableLoadType::Text);
    if (!loaded.Succeeded()) throw std::runtime_error(loaded.errorMessage);
    for (const auto* row : tables.GetDataTable<zorvek::GMTriggerInfo>()->GetAllDataRows()) {
        service.RegisterTrigger(std::make_unique<zorvek::Trigger>(*row, evaluator));
    }
}

// One event with a bool "isHero" and an int "count", for which every condition holds.
void Dispatch(benchmark::State& state, const Conditions& conditions, zorvek::LambdaEvaluator& evaluator) {
    zorvek::TriggerService service;
    RegisterTriggers(service, conditions, evaluator);
    zorvek::GameEvent event = zorvek::GameEvent::Create(1, nullptr);
    event.AddLambdaData("isHero", true).AddLambdaData("count", 12);
    s_Runs = 0;
    for (auto _ : state) service.DispatchEvent(event);
    if (s_Runs != state.iterations() * static_cast<long long>(conditions.size())) {
        state.SkipWithError("not every trigger ran");
    }
    state.SetItemsProcessed(state.iterations());
}

// The game's rule: every condition is parsed anew at every check.
void BM_DispatchParsingEveryCheck(benchmark::State& state, const Conditions& conditions) {
    Dispatch(state, conditions, zorvek::ConditionLambda::DefaultEvaluator());
}
BENCHMARK_CAPTURE(BM_DispatchParsingEveryCheck, ten_one_comparison, OneComparisonEach())
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DispatchParsingEveryCheck, ten_mixed, Mixed())->Unit(benchmark::kMicrosecond);

// For comparison only: the game does not cache parsed conditions.
void BM_DispatchWithParseCache(benchmark::State& state, const Conditions& conditions) {
    CachingEvaluator evaluator;
    Dispatch(state, conditions, evaluator);
}
BENCHMARK_CAPTURE(BM_DispatchWithParseCache, ten_one_comparison, OneComparisonEach())
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DispatchWithParseCache, ten_mixed, Mixed())->Unit(benchmark::kMicrosecond);

}  // namespace
