#include "ui/standard/StandardLayoutDefinition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QPushButton(text, parent);
    widget->setObjectName(name);
    return widget;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    return widget;
}

// A button whose caption is a label of its own, so that the caption can fade on its own.
QPushButton* buttonWithCaptionLabel(const QString& name, const QString& caption, QWidget* parent) {
    auto* widget = button(name, QString(), parent);
    auto* captionLabel = label(name + QStringLiteral("Text"), caption, widget);
    captionLabel->setAlignment(Qt::AlignCenter);
    captionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(captionLabel);
    widget->setMinimumHeight(36);
    return widget;
}

void buildMenu(StandardLayoutDefinition& d, QWidget* canvas) {
    d.menuPanel = new QWidget(canvas);
    d.menuPanel->setObjectName(QStringLiteral("menuPanel"));
    auto* layout = new QVBoxLayout(d.menuPanel);
    d.transmit = button(QStringLiteral("transmit"), QStringLiteral("Transmit"), d.menuPanel);
    d.transmitContinous =
        button(QStringLiteral("transmitContinous"), QStringLiteral("Transmit continuously"), d.menuPanel);
    layout->addWidget(d.transmit);
    layout->addWidget(d.transmitContinous);
    layout->addStretch();
}

void buildCheckLog(StandardLayoutDefinition& d, QWidget* canvas) {
    d.checkLogPanel = new QWidget(canvas);
    d.checkLogPanel->setObjectName(QStringLiteral("checkLogPanel"));
    auto* layout = new QVBoxLayout(d.checkLogPanel);
    d.morseCodeMessage = label(QStringLiteral("morseCodeMessage"), QString(), d.checkLogPanel);
    d.checkLogEntryInput = new QLineEdit(d.checkLogPanel);
    d.checkLogEntryInput->setObjectName(QStringLiteral("checkLogEntryInput"));
    d.checkLogInputPlaceholder =
        label(QStringLiteral("checkLogInputPlaceholder"), QStringLiteral("Type what you read..."), d.checkLogEntryInput);
    d.checkLogInputPlaceholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    d.checkLogPercent = label(QStringLiteral("checkLogPercent"), QString(), d.checkLogPanel);

    auto* buttons = new QHBoxLayout();
    d.CheckLogBtn = buttonWithCaptionLabel(QStringLiteral("CheckLogBtn"), QStringLiteral("Check"), d.checkLogPanel);
    d.CheckLogReplayBtn = button(QStringLiteral("CheckLogReplayBtn"), QStringLiteral("Replay"), d.checkLogPanel);
    d.CheckLogNextBtn = button(QStringLiteral("CheckLogNextBtn"), QStringLiteral("Next"), d.checkLogPanel);
    d.DoubleFlashBtnHolder = new QWidget(d.checkLogPanel);
    d.DoubleFlashBtnHolder->setObjectName(QStringLiteral("DoubleFlashBtnHolder"));
    auto* holderLayout = new QHBoxLayout(d.DoubleFlashBtnHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    d.DoubleFlashBtn = button(QStringLiteral("DoubleFlashBtn"), QStringLiteral("Halt / next word"), d.DoubleFlashBtnHolder);
    holderLayout->addWidget(d.DoubleFlashBtn);
    d.MenuBtn = button(QStringLiteral("MenuBtn"), QStringLiteral("Menu"), d.checkLogPanel);
    for (QWidget* widget : {static_cast<QWidget*>(d.CheckLogBtn), static_cast<QWidget*>(d.CheckLogReplayBtn),
                            static_cast<QWidget*>(d.CheckLogNextBtn), d.DoubleFlashBtnHolder,
                            static_cast<QWidget*>(d.MenuBtn)})
        buttons->addWidget(widget);

    layout->addWidget(d.morseCodeMessage);
    layout->addWidget(d.checkLogEntryInput);
    layout->addWidget(d.checkLogPercent);
    layout->addLayout(buttons);
}

} // namespace

StandardLayoutDefinition StandardLayoutDefinition::build(QWidget* canvas) {
    StandardLayoutDefinition definition;
    auto* layout = new QHBoxLayout(canvas);
    buildMenu(definition, canvas);
    buildCheckLog(definition, canvas);
    layout->addWidget(definition.menuPanel);
    layout->addWidget(definition.checkLogPanel, 1);
    return definition;
}
