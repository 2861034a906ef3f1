#pragma once

#include <QObject>

// Alt + M, Alt + B, Alt + P and Alt + Escape belong to the trainer, which reads them from the keyboard
// snapshot. The widget with the focus never sees them, so the M of Alt + M is not typed into
// the check log, nor does a control act on them.
class ShortcutKeyFilter : public QObject {
    Q_OBJECT
public:
    // Filters the key events of the whole application for as long as it lives.
    explicit ShortcutKeyFilter(QObject* parent = nullptr);
    ~ShortcutKeyFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isShortcutForAWidget(const QObject* watched, const QEvent* event);
};
