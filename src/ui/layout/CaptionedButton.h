#pragma once

#include "ui/style/MorselightStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// A button whose caption is a label of its own (its first child), so that the caption can fade
// on its own while the button stays. Both layouts build their check-log button this way.
inline QPushButton* buttonWithCaptionLabel(const QString& name, const QString& caption, int minimumHeight,
                                           QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    MorselightStyle::setLeastHeight(button, minimumHeight);
    auto* captionLabel = new QLabel(caption, button);
    captionLabel->setObjectName(name + QStringLiteral("Text"));
    captionLabel->setAlignment(Qt::AlignCenter);
    captionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(captionLabel);
    return button;
}
