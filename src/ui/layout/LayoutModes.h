/*
 * Names the two layouts; NONE stands for no layout forced.
 */
#pragma once

enum class LayoutModes { NONE = 0, STANDARD = 1, MOBILE = 2 };
