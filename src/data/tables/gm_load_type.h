// How the build loads its data tables (the LoadType build setting).
#pragma once

namespace zorvek {

enum class GMLoadType {
    Text = 0,
    Bytes = 1,
    Stream = 2,
    // The default setting: text while authoring, but a shipped build reads the binary form.
    OnlyTextInEditor = 3,
};

}  // namespace zorvek
