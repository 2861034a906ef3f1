#pragma once

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The widgets of the calibration screen inside its panel; the calibration controller drives them.
struct CalibrationScreenWidgets {
    QLabel* screenText = nullptr;
    // Its first child is the caption label.
    QPushButton* calibrateBtn = nullptr;
    QPushButton* closeButton = nullptr;
    QLineEdit* currentCalibrationTime = nullptr;
    QCheckBox* step1 = nullptr;
    QCheckBox* step2 = nullptr;
    QCheckBox* step3 = nullptr;
};
