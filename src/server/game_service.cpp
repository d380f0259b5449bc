/*
 * Answers the target-score question by delegating to LevelGenerator, without adjusting the result.
 */
#include "server/game_service.h"

#include "puzzle/level_generator.h"

namespace zorvek {

std::int64_t GameService::GetLevelTargetScore(int levelId) const {
    return LevelGenerator::GetLevelTargetScore(levelId);
}

}  // namespace zorvek
