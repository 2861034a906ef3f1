/*
 * Builds a grid of character keys by cloning a template button, one clone per character, and lets
 * the keys edit a line of text. The constructor works out each cell's position, has a key made
 * there, optionally shrinks it, and remembers it by column and row. Pressing a key appends its
 * text to the entry that LayoutView gives at that moment, so the keys hold no pointer to it.
 */
#include "ui/keyboard/Grid.h"

#include "morse/LayoutView.h"
#include "ui/keyboard/KeyboardLayoutDefinition.h"
#include "ui/standard/UIManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* copyCaption(const QLabel& caption, QWidget* parent) {
    auto* copy = new QLabel(caption.text(), parent);
    copy->setObjectName(caption.objectName());
    copy->setAlignment(caption.alignment());
    copy->setFont(caption.font());
    copy->setAttribute(Qt::WA_TransparentForMouseEvents,
                       caption.testAttribute(Qt::WA_TransparentForMouseEvents));
    return copy;
}

// Widgets cannot copy themselves; a key template is a button with caption labels laid out
// inside it, so that is what is copied. Connections are never part of a copy.
QPushButton* cloneKeyTemplate(const QPushButton& keyTemplate) {
    auto* copy = new QPushButton(keyTemplate.text());
    copy->setObjectName(keyTemplate.objectName());
    // The template's current size is frozen here, so it must already have its final size when the
    // grid is built.
    copy->setFixedSize(keyTemplate.size());
    copy->setFocusPolicy(keyTemplate.focusPolicy());
    copy->setFont(keyTemplate.font());
    // The look of a key follows its mark, which the copy carries too.
    copy->setProperty(KeyboardLayoutDefinition::kSpacedKeyProperty,
                      keyTemplate.property(KeyboardLayoutDefinition::kSpacedKeyProperty));
    const QList<QLabel*> captions = keyTemplate.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    if (captions.isEmpty())
        return copy;
    auto* layout = new QHBoxLayout(copy);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QLabel* caption : captions)
        layout->addWidget(copyCaption(*caption, copy));
    return copy;
}

// Works from the key's present geometry, which has the template's size, not from cellSize. A 50 by
// 50 key with a gap of 6 becomes 44 by 44 and moves by 3; an odd gap leaves its extra pixel at the
// right and bottom.
void leaveGapAround(QPushButton* key, int gap) {
    const QRect cell = key->geometry();
    key->setFixedSize(cell.size() - QSize(gap, gap));
    key->move(cell.topLeft() + QPoint(gap / 2, gap / 2));
}

// Without a UIManager the list is empty, and the grid gets no keys.
QStringList charactersOnOffer() {
    return UIManager::instance ? UIManager::instance->diffCharItems : QStringList();
}

} // namespace

Grid::Grid(int width, int height, float cellSize, QPushButton* charButton, QWidget* parentPanel)
    : Grid(width, height, cellSize, charButton, parentPanel, charactersOnOffer(), 0) {}

Grid::Grid(int width, int height, float cellSize, QPushButton* charButton, QWidget* parentPanel,
           const QStringList& characters, int keyGap)
    : width(width)
    , height(height)
    , cellSize(cellSize)
    , charBtnArray(std::size_t(width), std::vector<QPointer<QPushButton>>(std::size_t(height))) {
    qsizetype next = 0;
    for (int x = 0; x < width; ++x) {
        // Character i lands at x = i / height, y = i % height: with 3 columns, 2 rows and 5
        // characters, the fifth goes to [2][0] and [2][1] stays null. Characters beyond width *
        // height get no key.
        for (int y = 0; y < height && next < characters.size(); ++y) {
            QPushButton* key =
                CreateCharBtn(charButton, characters[next], parentPanel, GetWorldPosition(x, y), 40, 50);
            if (keyGap > 0)
                leaveGapAround(key, keyGap);
            charBtnArray[std::size_t(x)][std::size_t(y)] = key;
            ++next;
        }
    }
}

QVector3D Grid::GetWorldPosition(int x, int y) const {
    return QVector3D(float(x) * cellSize, float(y) * cellSize, 0.0f);
}

QPushButton* Grid::CreateCharBtn(QPushButton* btn, const QString& text, QWidget* parent,
                                 const QVector3D& localPosition, int fontSize, int /*sortingOrder*/) {
    QPushButton* key = cloneKeyTemplate(*btn);
    QLabel* caption = key->findChild<QLabel*>();
    // Setting the parent resets the position and hides the widget, so move and show must follow
    // it.
    key->setParent(parent);
    key->move(qRound(localPosition.x()), qRound(localPosition.y()));
    if (caption) {
        caption->setText(text);
        QFont font = caption->font();
        font.setPixelSize(fontSize);
        caption->setFont(font);
    }
    // A key answers a press with its own character and nothing else.
    QObject::disconnect(key, &QPushButton::clicked, nullptr, nullptr);
    // The lambda owns its copy of the text, and the connection ends with the key.
    QObject::connect(key, &QPushButton::clicked, key, [text] { AddLetterToChecklog(text); });
    key->show();
    return key;
}

void Grid::AddLetterToChecklog(const QString& txt) {
    // setText puts the cursor at the end and clears the undo history.
    if (QLineEdit* entry = LayoutView::current().copyEntryControl())
        entry->setText(entry->text() + txt);
}

void Grid::RemoveLastLetterFromChecklog() {
    QLineEdit* entry = LayoutView::current().copyEntryControl();
    // chopped needs at least one character to remove, hence the check for empty text.
    if (entry && !entry->text().isEmpty())
        entry->setText(entry->text().chopped(1));
}
