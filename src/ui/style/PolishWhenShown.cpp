#include "ui/style/PolishWhenShown.h"

#include "platform/LogCategories.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <functional>

namespace {

// Gives each widget made inside the parent a watcher of its own as it is added.
class TreeAdditions : public QObject {
public:
    explicit TreeAdditions(QWidget* parent, std::function<void(QWidget*)> added)
        : QObject(parent)
        , m_added(std::move(added)) {
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                m_added(static_cast<QWidget*>(child));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget*)> m_added;
};

} // namespace

void PolishWhenShown::holdEveryTreeAddedTo(QWidget* parent) {
    if (!parent || !QCoreApplication::instance())
        return;
    new TreeAdditions(parent, [](QWidget* tree) { new PolishWhenShown(tree); });
}

void PolishWhenShown::polishTreesShownIn(QWidget* parent) {
    if (!parent)
        return;
    for (QWidget* tree : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (tree->isHidden())
            continue;
        for (PolishWhenShown* watcher : tree->findChildren<PolishWhenShown*>(Qt::FindDirectChildrenOnly))
            watcher->polishTree();
    }
}

PolishWhenShown::PolishWhenShown(QWidget* tree)
    : QObject(tree)
    , m_tree(tree) {
    // Qt sends the polish to the widget itself, so only a filter on the application sees it
    // for every widget of the tree, those made later included.
    QCoreApplication::instance()->installEventFilter(this);
}

bool PolishWhenShown::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::Show)
        return false;
    if (!liesInTree(watched))
        return false;
    if (type == QEvent::Polish)
        return true;
    // Children are shown before their parents, so this is the first of the tree to be shown;
    // none of it has been drawn yet.
    polishTree();
    return false;
}

bool PolishWhenShown::liesInTree(const QObject* object) const {
    if (m_done || !m_tree || !object->isWidgetType())
        return false;
    // Not QWidget::isAncestorOf, which stops at a window: the popup of a list in the tree
    // belongs to the tree too.
    for (const QObject* ancestor = object; ancestor; ancestor = ancestor->parent()) {
        if (ancestor == m_tree)
            return true;
    }
    return false;
}

void PolishWhenShown::polishTree() {
    if (m_done)
        return;
    m_done = true;
    QCoreApplication::instance()->removeEventFilter(this);
    QList<QWidget*> widgets{m_tree};
    widgets += m_tree->findChildren<QWidget*>();
    // Parents before children, as Qt itself polishes: a child's font and colours follow its
    // parent's.
    int polished = 0;
    for (QWidget* widget : std::as_const(widgets)) {
        if (widget->testAttribute(Qt::WA_WState_Polished))
            continue;
        QEvent polish(QEvent::Polish);
        QCoreApplication::sendEvent(widget, &polish);
        ++polished;
    }
    // The polish changed sizes that the layouts measured unpolished; they are measured again
    // now, before the tree is first drawn, rather than after.
    for (QWidget* widget : std::as_const(widgets)) {
        if (QLayout* layout = widget->layout())
            layout->activate();
    }
    qCDebug(lcUi) << "Polished" << polished << "widgets of" << m_tree->objectName();
    deleteLater();
}
