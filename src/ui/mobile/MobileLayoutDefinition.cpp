#include "ui/mobile/MobileLayoutDefinition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QPushButton(text, parent);
    widget->setObjectName(name);
    widget->setMinimumHeight(56);
    return widget;
}

} // namespace

MobileLayoutDefinition MobileLayoutDefinition::build(QWidget* canvas) {
    MobileLayoutDefinition d;
    auto* layout = new QVBoxLayout(canvas);
    d.checkLogPanel = new QWidget(canvas);
    d.checkLogPanel->setObjectName(QStringLiteral("checkLogPanel"));
    auto* panelLayout = new QVBoxLayout(d.checkLogPanel);

    d.checkLogInput = new QWidget(d.checkLogPanel);
    d.checkLogInput->setObjectName(QStringLiteral("checkLogInput"));
    auto* inputLayout = new QVBoxLayout(d.checkLogInput);
    d.checkLogEntryInput = new QLineEdit(d.checkLogInput);
    d.checkLogEntryInput->setObjectName(QStringLiteral("checkLogEntryInput"));
    d.checkLogInputPlaceholder = new QLabel(QStringLiteral("Type what you read..."), d.checkLogEntryInput);
    d.checkLogInputPlaceholder->setObjectName(QStringLiteral("checkLogInputPlaceholder"));
    d.checkLogInputPlaceholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    inputLayout->addWidget(d.checkLogEntryInput);

    d.checkLogAnswerBox = new QLabel(d.checkLogPanel);
    d.checkLogAnswerBox->setObjectName(QStringLiteral("checkLogAnswerBox"));

    auto* buttons = new QHBoxLayout();
    d.CheckLogBtn = button(QStringLiteral("CheckLogBtn"), QStringLiteral("Check"), d.checkLogPanel);
    d.checkLogBtnGO = d.CheckLogBtn;
    d.replayXmitBtnGO = button(QStringLiteral("replayXmitBtnGO"), QStringLiteral("Replay"), d.checkLogPanel);
    d.nextXmitBtnGO = button(QStringLiteral("nextXmitBtnGO"), QStringLiteral("Next"), d.checkLogPanel);
    d.doubleFlashBtn = button(QStringLiteral("doubleFlashBtn"), QStringLiteral("Next word"), d.checkLogPanel);
    for (QWidget* widget : {d.checkLogBtnGO, d.replayXmitBtnGO, d.nextXmitBtnGO, d.doubleFlashBtn})
        buttons->addWidget(widget);

    panelLayout->addWidget(d.checkLogInput);
    panelLayout->addWidget(d.checkLogAnswerBox);
    panelLayout->addLayout(buttons);
    layout->addStretch();
    layout->addWidget(d.checkLogPanel);
    return d;
}
