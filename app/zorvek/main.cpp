// The game executable: a window when a window backend is built in, headless otherwise.
#include <memory>
#include <variant>

#include "backends/headless/headless_app.h"
#include "engine/asset_loader.h"
#include "engine/log.h"
#include "engine/template.h"

#if defined(ZORVEK_HAS_WINDOW) && __has_include("backends/sdl2/window_app.h")
#include "backends/sdl2/window_app.h"
constexpr engine::AppRunner kWindow = &engine::RunWindow;
#else
constexpr engine::AppRunner kWindow = nullptr;
#endif

namespace {

// The start scene, which the game's loading screen goes into.
void ShowStartScene(engine::AppContext& context) {
    engine::AssetLoader loader;
    const engine::AssetResult scene =
        loader.LoadNow("Assets/GameMain/GMResources/Scenes/Start.json", engine::AssetType::Template);
    if (!scene.IsOk()) {
        engine::Log::Error("Can not load the start scene: {0}", scene.error);
        return;
    }
    std::get<std::shared_ptr<const engine::Template>>(scene.asset)->Instantiate(context.mScene);
}

}  // namespace

int main(int argc, char** argv) {
    return engine::RunApp(argc, argv, kWindow, ShowStartScene);
}
