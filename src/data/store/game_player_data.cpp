#include "data/store/game_player_data.h"

#include "data/store/data_manager.h"

namespace zorvek {

void GamePlayerData::OnApplicationPause(bool pause) {
    if (pause) {
        SavePlayerData();
    }
}

void GamePlayerData::OnApplicationFocus(bool focus) {
    if (!focus) {
        SavePlayerData();
    }
}

void GamePlayerData::SavePlayerData() {
    // A copy: a Save() that registers or resets data must not disturb the walk.
    const auto datas = DataManager::Instance().datas();
    for (const auto& data : datas) {
        data->Save();
    }
}

}  // namespace zorvek
