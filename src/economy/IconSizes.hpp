#pragma once
// The three authored sizes of a counted object's icon.
enum class IconSizes { icon40 = 0, icon80 = 1, icon160 = 2 };
