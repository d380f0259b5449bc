/*
 * Settles the language and then the asset variant on entry, and moves to ProcedureSplash on the
 * next update. The language comes from the stored setting, with English as the fallback, and goes
 * to the localization component. The variant is derived from what that component then reports, so
 * the two steps must keep their order. Editor resource mode skips the variant and, when an editor
 * language is set, the stored language too.
 */
#include "startup/procedure_launch.h"

#include <string>

#include "engine/log.h"
#include "framework/base/base_component.h"
#include "framework/localization/localization_component.h"
#include "framework/resource/resource_component.h"
#include "framework/setting/setting_component.h"
#include "startup/constant_setting.h"
#include "startup/game_entry.h"
#include "startup/procedure_splash.h"

namespace zorvek {

using framework::Language;

bool ProcedureLaunch::IsSupportedLanguage(framework::Language language) {
    return language == Language::ChineseSimplified || language == Language::ChineseTraditional ||
           language == Language::English || language == Language::Korean;
}

std::string_view ProcedureLaunch::VariantOf(framework::Language language) {
    // Keep in step with IsSupportedLanguage: a language added there without a case here gets
    // "zh-cn". ChineseSimplified takes the default branch too.
    switch (language) {
        case Language::ChineseTraditional:
            return "zh-tw";
        case Language::English:
            return "en-us";
        case Language::Korean:
            return "ko-kr";
        default:
            return "zh-cn";
    }
}

void ProcedureLaunch::OnEnter(framework::ProcedureOwner& /*procedureOwner*/) {
    InitLanguageSettings();
    InitCurrentVariant();
    InitQualitySettings();
    InitSoundSettings();
}

void ProcedureLaunch::OnUpdate(framework::ProcedureOwner& procedureOwner, float /*elapseSeconds*/,
                               float /*realElapseSeconds*/) {
    ChangeState<ProcedureSplash>(procedureOwner);
}

void ProcedureLaunch::InitLanguageSettings() {
    framework::BaseComponent& base = *GameEntry::Base();
    if (base.EditorResourceMode() && base.EditorLanguage() != Language::Unspecified) return;

    framework::SettingComponent& setting = *GameEntry::Setting();
    const std::string stored = setting.GetString(Constant::Setting::Language);
    // Text that names no language stays English without being rewritten; only a language the
    // game does not support is replaced in the setting.
    Language language = Language::English;
    if (!stored.empty()) {
        if (const auto parsed = framework::ParseLanguage(stored)) language = *parsed;
    }
    // An empty setting arrives here as English, which is supported, so nothing is written. A
    // stored name that parses to a language outside the four is changed to English and saved, so
    // the next start reads a supported one.
    if (!IsSupportedLanguage(language)) {
        language = Language::English;
        setting.SetString(Constant::Setting::Language, framework::LanguageName(language));
        setting.Save();
    }
    GameEntry::Localization()->SetLanguage(language);
    engine::Log::Info("Init language settings complete, current language is '{0}'.",
                      framework::LanguageName(language));
}

void ProcedureLaunch::InitCurrentVariant() {
    if (GameEntry::Base()->EditorResourceMode()) return;
    // InitLanguageSettings has set one of the four supported languages by now; Korean, for
    // instance, selects "ko-kr".
    GameEntry::Resource()->SetCurrentVariant(
        std::string(VariantOf(GameEntry::Localization()->GetLanguage())));
    engine::Log::Info("Init current variant complete.");
}

void ProcedureLaunch::InitQualitySettings() {
    engine::Log::Info("Init quality settings complete.");
}

void ProcedureLaunch::InitSoundSettings() {
    engine::Log::Info("Init sound settings complete.");
}

}  // namespace zorvek
