#pragma once

// The widget tests run in one program, one test class after another.
int runToggleSwitchTests(int argc, char** argv);
int runPopupTests(int argc, char** argv);
int runPointerWidgetTests(int argc, char** argv);
int runFaderTests(int argc, char** argv);
