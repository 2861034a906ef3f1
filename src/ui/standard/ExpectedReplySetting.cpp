#include "ui/standard/ExpectedReplySetting.h"

#include "platform/LogCategories.h"
#include "platform/Platform.h"

#include <QSettings>

namespace {

const QString kShown = QStringLiteral("true");
const QString kHidden = QStringLiteral("false");

} // namespace

bool ExpectedReplySetting::load() {
    QSettings& settings = platform::Platform::current().settings();
    if (!settings.contains(kKey))
        return kDefault;
    const QString stored = settings.value(kKey).toString();
    if (stored == kShown)
        return true;
    if (stored == kHidden)
        return false;
    qCWarning(lcUi).noquote() << QStringLiteral(
                                     "The stored choice \"%1\" for %2 is not readable; the expected "
                                     "reply is shown until it is chosen again")
                                     .arg(stored, kKey);
    return kDefault;
}

void ExpectedReplySetting::store(bool show) {
    QSettings& settings = platform::Platform::current().settings();
    const QString value = show ? kShown : kHidden;
    if (settings.value(kKey).toString() == value)
        return;
    settings.setValue(kKey, value);
    settings.sync();
}
