/*
 * Joins the instruction paragraphs of the calibration screen into two finished texts and bundles
 * them with the button captions and colours. The two lists are namespace-scope objects filled
 * during static initialisation, and standard() reads them on its first call, so that call must not
 * come from another file's static initialiser. Later calls return the same constant object.
 */
#include "keying/CalibrateScreenDefinition.h"

#include <QStringList>

namespace {

// Every paragraph ends with CR LF, and an empty line stands between two paragraphs.
QString instructions(const QStringList& paragraphs) {
    // Joining puts a double line end between paragraphs, and the last one is added by hand: six
    // paragraphs give five empty lines and a single CR LF at the end.
    const QString lineEnd = QStringLiteral("\r\n");
    return paragraphs.join(lineEnd + lineEnd) + lineEnd;
}

const QStringList kDotParagraphs = {
    QStringLiteral("Select the Calibrate Dot button to begin calibration."),
    QStringLiteral("A green button indicates you are in Calibration Mode."),
    QStringLiteral(
        "Once in Calibration Mode, press and release the space bar three times. Each time you press "
        "the space bar, you are transmitting one dot for calibration."),
    QStringLiteral("The computer will average the length of all three dots to determine your Transmit (TX) "
                   "speed. You must transmit at this speed during practice to receive accurate scores."),
    QStringLiteral("You may recalibrate at any time."),
    QStringLiteral(
        "Once calibrated, select the X in the top right corner to save your calibration and return "
        "to the Main Menu."),
};

// Two details differ from the dot text and are meant to stay: a space after the fourth paragraph,
// and "Select" with a capital in the sixth.
const QStringList kDashParagraphs = {
    QStringLiteral("Select the Calibrate Dash button to begin calibration."),
    QStringLiteral("A green button indicates you are in Calibration Mode."),
    QStringLiteral(
        "Once in Calibration Mode, press and release the space bar three times. Each time you press "
        "the space bar, you are transmitting one dash for calibration."),
    QStringLiteral("The computer will average the length of all three dashes to determine your Transmit (TX) "
                   "speed. You must transmit at this speed during practice to receive accurate scores. "),
    QStringLiteral("You may recalibrate at any time."),
    QStringLiteral(
        "Once calibrated, Select the X in the top right corner to save your calibration and return "
        "to the Main Menu."),
};

} // namespace

const CalibrateScreenDefinition& CalibrateScreenDefinition::standard() {
    // The values are matched to the members by position. Four are strings and two are colours, so
    // swapping two of the same type would still compile and show the wrong text or colour.
    static const CalibrateScreenDefinition definition{
        instructions(kDotParagraphs),
        instructions(kDashParagraphs),
        QStringLiteral("Calibrate Dot"),
        QStringLiteral("Calibrate Dash"),
        QColor(0, 255, 0),
        QColor(255, 255, 255),
    };
    return definition;
}
