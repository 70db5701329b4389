#include "app/page_accessibility.h"

#include "app/translations.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

using emscripten::val;

namespace {

// A change shown at once when none came for this long; in a run of
// changes, the mirror waits for such a pause, but shows where the run has
// got to at least this often.
constexpr int kQuietMs = 300;
constexpr int kMaxWaitMs = 1000;

val document()
{
    return val::global("document");
}

val element(const char *tag)
{
    return document().call<val>("createElement", std::string(tag));
}

void setAttribute(val &element, const char *name, const QString &value)
{
    element.call<void>("setAttribute", std::string(name), value.toStdString());
}

// One part of the form and the page element that stands for it.
struct Part {
    QPointer<QWidget> widget;
    QAccessibleInterface *accessible;
    val element;
    QString shown;    // what the element says now
};

class PageMirror final : public QObject {
public:
    explicit PageMirror(QWidget &form);
    ~PageMirror() override { instance = nullptr; }

    void changed(QAccessibleEvent *event);
    void keysMoved();
    void partFocused(const val &target);
    void partKey(const val &event);
    void partsMutated();

    static PageMirror *instance;

private:
    Part *partOf(QObject *object);
    Part *partOf(const val &element);
    QString contents(const Part &part) const;
    void show(Part &part);
    void showAll();
    void pointKeysAtFocus();
    void watchValues(const val &element);
    void echo(const Part *part);
    bool isStandIn(const val &element) const;
    void takeValue(Part &part, const val &element);

    val container_;
    val screen_;  // the page's element that Qt draws the form in (null without one)
    val keys_ = val::null();  // the element of Qt's that holds the keys
    std::vector<Part> parts_;
    QTimer flush_;
    std::vector<val> standIns_;  // Qt's elements that say the focused part (see echoPart)
    val echoed_ = val::null();  // the part that they say
    val valueWatch_;  // sees values set on the parts' elements
    QElapsedTimer clock_;
    qint64 lastFlush_ = -kMaxWaitMs;
};

PageMirror *PageMirror::instance = nullptr;

void onAccessibilityUpdate(QAccessibleEvent *event)
{
    if (PageMirror::instance)
        PageMirror::instance->changed(event);
}

// One of Qt's elements that may hold the keys (its canvas, or a text field
// of Qt's) as screen readers are to see it: a group, the form, that points
// at its focused part while it holds them, and is empty else. Qt 6.8 hides
// its canvas from them; a text field would be an unnamed entry.
void standForForm(val element)
{
    if (!element.call<bool>("hasAttribute", std::string("role")))
        element.call<void>("setAttribute", std::string("role"), std::string("group"));
    element.call<void>("removeAttribute", std::string("aria-hidden"));
}

// What a part's element says, as attributes.
constexpr const char *kPartAttributes[] = {"role", "aria-label", "aria-valuemin", "aria-valuemax",
                                           "aria-valuenow", "aria-valuetext", "aria-readonly"};

// A text field of Qt's (through which Qt 6.5 on takes the keys) is where a
// screen reader finds a caret: Qt focuses it, writes the focused box's text
// into it and sets its caret at every key; Qt's canvas, editable, shows a
// caret when it is given the keys. Orca 48 takes such a caret for the focus
// arriving there, after which it tells that element's changes only. So
// these say what the focused part says, and each change is told on all; a
// reader tells the one it is on. Only what differs is written.
void echoPart(val standIn, const val &part)
{
    for (const char *name : kPartAttributes) {
        const std::string attribute(name);
        const val wanted = part.call<val>("getAttribute", attribute);
        if (standIn.call<val>("getAttribute", attribute).strictlyEquals(wanted))
            continue;
        if (wanted.isNull())
            standIn.call<void>("removeAttribute", attribute);
        else
            standIn.call<void>("setAttribute", attribute, wanted);
    }
}

// Points element at the part (none when null) for screen readers, as its
// active descendant: by reference, which reaches out of the shadow root
// that Qt 6.8 keeps its canvas in, and by id where a browser has no
// references.
void pointAt(val element, const val &part)
{
    if (!element["ariaActiveDescendantElement"].isUndefined())
        element.set("ariaActiveDescendantElement", part);
    else if (part.isNull())
        element.call<void>("removeAttribute", std::string("aria-activedescendant"));
    else
        element.call<void>("setAttribute", std::string("aria-activedescendant"), part["id"]);
}

// The page's events, while the form is there to hear them.
void onKeysMoved(val)
{
    if (PageMirror::instance)
        PageMirror::instance->keysMoved();
}

void onPartFocusIn(val event)
{
    if (PageMirror::instance)
        PageMirror::instance->partFocused(event["target"]);
}

void onPartKeyDown(val event)
{
    if (PageMirror::instance)
        PageMirror::instance->partKey(event);
}

void onPartsMutated(val, val)
{
    if (PageMirror::instance)
        PageMirror::instance->partsMutated();
}

PageMirror::PageMirror(QWidget &form)
    : QObject(&form)
    , container_(element("div"))
    , screen_(document().call<val>("getElementById", std::string("screen")))
    , valueWatch_(val::global("MutationObserver").new_(val::module_property("telmaroPartsMutated")))
{
    instance = this;
    clock_.start();
    flush_.setSingleShot(true);
    connect(&flush_, &QTimer::timeout, this, &PageMirror::showAll);

    container_.set("id", std::string("form-parts"));
    const QPoint origin = form.mapToGlobal(QPoint());
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        const QAccessible::Role role = child->role();
        Part part{qobject_cast<QWidget *>(child->object()), child, element("div"), {}};
        val &item = part.element;
        item.set("id", "telmaro-" + child->object()->objectName().toStdString());
        setAttribute(item, "aria-label", child->text(QAccessible::Name));
        if (role == QAccessible::SpinBox && child->valueInterface()) {
            setAttribute(item, "role", QStringLiteral("spinbutton"));
            setAttribute(item, "aria-valuemin", child->valueInterface()->minimumValue().toString());
            setAttribute(item, "aria-valuemax", child->valueInterface()->maximumValue().toString());
            item.set("tabIndex", -1);
        } else if (role == QAccessible::EditableText) {
            // A readout: what the form writes there is all it says.
            setAttribute(item, "role", QStringLiteral("textbox"));
            setAttribute(item, "aria-readonly", QStringLiteral("true"));
            item.set("tabIndex", -1);
        } else if (role == QAccessible::Graphic) {
            // Its name and description are the program's words, in its
            // language.
            setAttribute(item, "role", QStringLiteral("img"));
            setAttribute(item, "lang", programLanguage());
        } else {
            continue;  // the captions: the boxes' names already
        }
        const QRect where = child->rect().translated(-origin);
        val style = item["style"];
        style.set("left", std::to_string(where.x()) + "px");
        style.set("top", std::to_string(where.y()) + "px");
        style.set("width", std::to_string(where.width()) + "px");
        style.set("height", std::to_string(where.height()) + "px");
        container_.call<void>("appendChild", item);
        parts_.push_back(std::move(part));
    }
    for (Part &part : parts_)
        show(part);

    container_.call<void>("addEventListener", std::string("focusin"), val::module_property("telmaroPartFocusIn"));
    container_.call<void>("addEventListener", std::string("keydown"), val::module_property("telmaroPartKeyDown"));
    watchValues(container_);

    val place = screen_.isNull() ? document()["body"] : screen_["parentElement"];
    place.call<void>("appendChild", container_);
    // Where Qt keeps its window: the shadow root it makes in "screen" (Qt
    // 6.8), or "screen" itself.
    const val host = screen_.isNull() ? val::null() : screen_.call<val>("querySelector", std::string("#qt-shadow-container"));
    const bool inShadowRoot = !host.isNull() && !host["shadowRoot"].isNull();
    const val qtRoot = inShadowRoot ? host["shadowRoot"] : screen_;
    // Qt 6.8 mirrors its widgets itself once a visitor presses its unseen
    // "Enable Screen Reader" button; this mirror stands for the form in
    // every Qt, so that button goes (it would double every part).
    if (inShadowRoot) {
        const val buttons = qtRoot.call<val>("querySelectorAll", std::string(".qt-window-a11y-container > button"));
        for (int i = 0; i < buttons["length"].as<int>(); ++i)
            buttons[i].set("hidden", true);
    }
    // Qt's text fields, which it keeps in the page's body (Qt 6.8's always,
    // Qt 6.4's on touch screens), and which the page has none of its own.
    // They are the stand-ins (see echoPart), and where Qt has one, so is its
    // canvas, which holds the keys until Qt moves them to the field at the
    // first key. Not on a touch screen, whose readers follow the touch
    // rather than a caret, and where a field that changes under a held
    // finger stops the hold (the phone's browser brings the field into view).
    const bool touchScreen = val::global("matchMedia")(std::string("(pointer: coarse)"))["matches"].as<bool>();
    const val fields = document().call<val>("querySelectorAll", std::string("body > input"));
    for (int i = 0; i < fields["length"].as<int>(); ++i) {
        standForForm(fields[i]);
        if (!touchScreen)
            standIns_.push_back(fields[i]);
    }
    if (!standIns_.empty() && !qtRoot.isNull()) {
        const val canvas = qtRoot.call<val>("querySelector", std::string("canvas"));
        if (!canvas.isNull())
            standIns_.push_back(canvas);
    }
    for (val &standIn : standIns_) {
        standForForm(standIn);
        watchValues(standIn);
    }
    // Until the window is active, the focus is only where it will be.
    const Part *first = partOf(QApplication::focusWidget() ? QApplication::focusWidget() : form.focusWidget());
    for (auto part = parts_.begin(); !first && part != parts_.end(); ++part)
        if (part->accessible->valueInterface())
            first = &*part;
    echo(first);
    // The page tells which of Qt's elements holds the keys.
    if (!screen_.isNull())
        screen_.call<void>("addEventListener", std::string("keysmoved"), val::module_property("telmaroKeysMoved"));
    keysMoved();
}

Part *PageMirror::partOf(QObject *object)
{
    for (; object; object = object->parent())
        for (Part &part : parts_)
            if (part.widget == object)
                return &part;
    return nullptr;
}

Part *PageMirror::partOf(const val &element)
{
    for (Part &part : parts_)
        if (part.element.strictlyEquals(element))
            return &part;
    return nullptr;
}

QString PageMirror::contents(const Part &part) const
{
    if (part.accessible->role() == QAccessible::Graphic)
        return part.accessible->text(QAccessible::Description);
    return part.accessible->text(QAccessible::Value).trimmed();
}

void PageMirror::show(Part &part)
{
    const QString text = contents(part);
    if (text == part.shown)
        return;
    part.shown = text;
    if (part.accessible->role() == QAccessible::Graphic) {
        // An attribute rather than a hidden element's text, which Chromium
        // reads once and never again.
        setAttribute(part.element, "aria-description", text);
    } else if (QAccessibleValueInterface *value = part.accessible->valueInterface()) {
        // The number, and the text as well where the box holds one that is
        // not just that number (empty, or typed and not yet confirmed).
        const QString number = value->currentValue().toString();
        setAttribute(part.element, "aria-valuenow", number);
        if (text == number)
            part.element.call<void>("removeAttribute", std::string("aria-valuetext"));
        else
            setAttribute(part.element, "aria-valuetext", text);
    } else {
        part.element.set("textContent", text.toStdString());
    }
    // The stand-ins take on a newly focused part at its first change, not
    // as the focus moves there: the reader, told of the move, is on the part
    // then, and would hear a stand-in's value change to the part's as news.
    // They follow the part they say while they say it: a box left with a
    // number typed into it may change once more, and a stand-in saying the
    // old value would be read as a value asked for (see partsMutated).
    if (partOf(QApplication::focusWidget()) == &part || part.element.strictlyEquals(echoed_))
        echo(&part);
}

void PageMirror::showAll()
{
    lastFlush_ = clock_.elapsed();
    for (Part &part : parts_)
        show(part);
    pointKeysAtFocus();
}

void PageMirror::changed(QAccessibleEvent *event)
{
    if (!partOf(event->object()) && event->type() != QAccessible::Focus)
        return;
    if (event->type() == QAccessible::Focus) {
        // Told at once, with the values of the moment, after the change
        // that moved the focus has ended.
        flush_.start(0);
        return;
    }
    const qint64 now = clock_.elapsed();
    if (!flush_.isActive())
        flush_.start(now - lastFlush_ >= kQuietMs ? 0 : kQuietMs);
    else if (flush_.interval() > 0 && now - lastFlush_ < kMaxWaitMs)
        flush_.start(kQuietMs);
}

void PageMirror::keysMoved()
{
    const val holder = screen_.isNull() ? val::null() : screen_["keysElement"];
    if (holder.isNull() || holder.isUndefined() || holder.strictlyEquals(keys_))
        return;
    if (!keys_.isNull() && !isStandIn(keys_))
        pointAt(keys_, val::null());
    keys_ = holder;
    standForForm(keys_);
    pointKeysAtFocus();
}

void PageMirror::watchValues(const val &element)
{
    val watched = val::object();
    watched.set("attributes", true);
    watched.set("subtree", true);
    val filter = val::array();
    filter.call<void>("push", std::string("aria-valuenow"));
    watched.set("attributeFilter", filter);
    valueWatch_.call<void>("observe", element, watched);
}

void PageMirror::pointKeysAtFocus()
{
    const Part *focused = partOf(QApplication::focusWidget());
    const val part = focused ? focused->element : val::null();
    if (!keys_.isNull() && !isStandIn(keys_))
        pointAt(keys_, part);
    for (val &standIn : standIns_)
        pointAt(standIn, part);
}

bool PageMirror::isStandIn(const val &element) const
{
    for (const val &standIn : standIns_)
        if (standIn.strictlyEquals(element))
            return true;
    return false;
}

void PageMirror::echo(const Part *part)
{
    // With no part focused the stand-ins go on saying the last: one that
    // changed its role would be a new object to a reader, which would lose
    // one it was on.
    if (!part)
        return;
    echoed_ = part->element;
    for (val &standIn : standIns_)
        echoPart(standIn, echoed_);
}

void PageMirror::partFocused(const val &target)
{
    Part *part = partOf(target);
    if (!part || !part->widget)
        return;
    if (part->widget->focusPolicy() != Qt::NoFocus)
        part->widget->setFocus(Qt::OtherFocusReason);
    // The keys go back to Qt, which now points at this part.
    if (document()["activeElement"].strictlyEquals(target) && !keys_.isNull())
        keys_.call<void>("focus", val::object());
    pointKeysAtFocus();
}

void PageMirror::partKey(const val &event)
{
    // What a screen reader's own step sends in some browsers: the key, at
    // the part.
    Part *part = partOf(event["target"]);
    if (!part || !part->widget || !part->accessible->valueInterface())
        return;
    const std::string name = event["key"].as<std::string>();
    const Qt::Key key = name == "ArrowUp" ? Qt::Key_Up : name == "ArrowDown" ? Qt::Key_Down
                      : name == "PageUp" ? Qt::Key_PageUp : name == "PageDown" ? Qt::Key_PageDown : Qt::Key_unknown;
    if (key == Qt::Key_unknown)
        return;
    event.call<void>("preventDefault");
    part->widget->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(part->widget, &press);
    QCoreApplication::sendEvent(part->widget, &release);
}

void PageMirror::partsMutated()
{
    // A value that the browser set on a spin button (a screen reader's own
    // step in others) is set in the form, which clamps it as it clamps any;
    // on a stand-in (see echoPart) that says other than its part, in the
    // part's box.
    for (Part &part : parts_)
        takeValue(part, part.element);
    if (Part *said = partOf(echoed_)) {
        const std::string valueNow("aria-valuenow");
        for (const val &standIn : standIns_)
            if (!standIn.call<val>("getAttribute", valueNow).strictlyEquals(said->element.call<val>("getAttribute", valueNow)))
                takeValue(*said, standIn);
    }
}

void PageMirror::takeValue(Part &part, const val &element)
{
    QAccessibleValueInterface *value = part.accessible->valueInterface();
    if (!value || !part.widget)
        return;
    const val now = element.call<val>("getAttribute", std::string("aria-valuenow"));
    if (now.isNull() || QString::fromStdString(now.as<std::string>()) == value->currentValue().toString())
        return;
    bool number = false;
    const qlonglong wanted = QString::fromStdString(now.as<std::string>()).toLongLong(&number);
    if (number)
        value->setCurrentValue(wanted);
    part.shown.clear();  // written again, as the form has it
    flush_.start(0);
}

}  // namespace

EMSCRIPTEN_BINDINGS(telmaro_accessibility)
{
    emscripten::function("telmaroKeysMoved", &onKeysMoved);
    emscripten::function("telmaroPartFocusIn", &onPartFocusIn);
    emscripten::function("telmaroPartKeyDown", &onPartKeyDown);
    emscripten::function("telmaroPartsMutated", &onPartsMutated);
}

void mirrorFormIntoPage(QWidget &form)
{
    // Qt tells of changes only while a screen reader is said to listen;
    // in the browser none ever says so, and the mirror always listens.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(&onAccessibilityUpdate);
    new PageMirror(form);
}
