// The first procedure: language, asset variant, quality and sound set-up, then the splash.
#pragma once

#include <string_view>

#include "framework/localization/language.h"
#include "startup/procedure_base.h"

namespace zorvek {

class ProcedureLaunch final : public ProcedureBase {
  public:
    bool UseNativeDialog() const override { return true; }

    static bool IsSupportedLanguage(framework::Language language);
    // The asset variant of a language ("zh-cn" for any unsupported one).
    static std::string_view VariantOf(framework::Language language);

  protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

  private:
    void InitLanguageSettings();
    void InitCurrentVariant();
    void InitQualitySettings();
    void InitSoundSettings();
};

}  // namespace zorvek
