/*
 * Once the label is gone, writes do nothing and reads give an empty string.
 */
#include "ui/widgets/ListData.h"

#include <QLabel>

ListData::ListData(QLabel* label, QObject* entry)
    : QObject(entry ? entry : label)
    , text(label) {}

void ListData::SetText(const QString& value) {
    if (text)
        text->setText(value);
}

QString ListData::GetText() const {
    return text ? text->text() : QString();
}
