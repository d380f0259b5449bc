// Load priorities of the asset kinds; a larger value loads first.
#pragma once

// Other constant groups of the game live in their own namespaces under zorvek::Constant.
namespace zorvek::Constant::AssetPriority {

inline constexpr int ConfigAsset = 100;
inline constexpr int DataTableAsset = 100;
inline constexpr int DictionaryAsset = 100;
inline constexpr int FontAsset = 50;
inline constexpr int MusicAsset = 20;
inline constexpr int SceneAsset = 0;
inline constexpr int SoundAsset = 30;
inline constexpr int UIFormAsset = 50;
inline constexpr int UISoundAsset = 30;
inline constexpr int MyAircraftAsset = 90;
inline constexpr int AircraftAsset = 80;
inline constexpr int ThrusterAsset = 30;
inline constexpr int WeaponAsset = 30;
inline constexpr int ArmorAsset = 30;
inline constexpr int BulletAsset = 80;
inline constexpr int AsteroiAsset = 80;
inline constexpr int EffectAsset = 80;

}  // namespace zorvek::Constant::AssetPriority
