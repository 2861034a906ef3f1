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

private:
    explicit GradeByControl(ToggleSwitch* gradeByAlignment);
    ~GradeByControl() override;
    void chosen(bool byAlignment);

    QPointer<ToggleSwitch> m_switch;
    bool m_showing = false;
};
