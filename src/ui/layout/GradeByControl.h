#pragma once

#include <QObject>
#include <QPointer>

class ToggleSwitch;

// Binds a layout's "Grade by: alignment" switch to the stored grading choice: the switch shows
// the stored choice, and turning it stores the new one. The switches of both layouts show the
// same choice, so that the other layout shows it too once it is chosen.
class GradeByControl : public QObject {
    Q_OBJECT
public:
    // Lives as long as the switch; a missing switch binds nothing.
    static void bind(ToggleSwitch* gradeByAlignment);
    // Stores the default choice, position by position, and shows it on every bound switch.
    static void resetToDefault();
    // Stores the choice made outside the switches and shows it on every bound switch.
    static void choose(bool byAlignment);

private:
    explicit GradeByControl(ToggleSwitch* gradeByAlignment);
    ~GradeByControl() override;
    void chosen(bool byAlignment);
    // Shows the choice on the other bound switches, which must not count as a choice of theirs.
    static void showOnEvery(bool byAlignment, const GradeByControl* except);

    QPointer<ToggleSwitch> m_switch;
    bool m_showing = false;
};
