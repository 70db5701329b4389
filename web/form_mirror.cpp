#include "web/form_mirror.h"

#include "web/change_throttle.h"
#include "web/dom.h"
#include "web/key_holder.h"
#include "web/page_contract.h"
#include "web/qt_own_accessibility.h"
#include "web/qt_page.h"
#include "web/stand_ins.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <emscripten/bind.h>

#include <memory>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// One part of the form and the page element that stands for it.
struct Part {
    QPointer<QWidget> widget;
    QAccessibleInterface *accessible;
    val element;
    QString shown;  // what the element says now
    QRect placed;   // where it is, in the form
};

class FormMirror final : public QObject {
public:
    FormMirror(QWidget &form, const QString &language);
    ~FormMirror() override;

    void changed(QAccessibleEvent *event);
    void keysMoved();
    void partFocused(const val &target);
    void partKey(const val &event);
    void valuesAsked();

    static FormMirror *instance;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeParts();
    void dressQtElements();
    void writeFirst();
    void listenToPage();
    Part *partOf(QObject *object);
    Part *partOf(const val &element);
    void writeAll();
    void writeParts();
    void place(Part &part, QPoint formOrigin);
    void show(Part &part);
    void pointAtFocus();
    void takeValue(Part &part, const std::string &asked);
    template <typename Write>
    void writeUnheard(Write write);

    QWidget &form_;
    std::string language_;  // the program's words', which the picture's description is in
    QtPageElements qt_;
    dom::Ledger ledger_;  // what is written on Qt's elements, put back at the end
    val container_;
    std::vector<Part> parts_;
    KeyHolder keys_;
    StandIns standIns_;
    ChangeThrottle throttle_;
    val valueWatch_;  // hears values set on the parts and stand-ins by others
    std::vector<std::unique_ptr<dom::Listener>> listeners_;
    QAccessible::UpdateHandler previousHandler_ = nullptr;
};

FormMirror *FormMirror::instance = nullptr;

void onAccessibilityUpdate(QAccessibleEvent *event)
{
    if (FormMirror::instance)
        FormMirror::instance->changed(event);
}

FormMirror::FormMirror(QWidget &form, const QString &language)
    : QObject(&form)
    , form_(form)
    , language_(language.toStdString())
    , qt_(QtPageElements::find())
    , container_(dom::create("div"))
    , keys_(ledger_, qt_.screen)
    , standIns_(ledger_, qt_)
    , throttle_([this] { writeAll(); })
    , valueWatch_(val::global("MutationObserver").new_(val::module_property("telmaroValuesAsked")))
{
    instance = this;
    makeParts();
    dressQtElements();
    writeFirst();
    listenToPage();
    // Parts that move are placed anew (a resize, a zoom, a change of density).
    form.installEventFilter(this);
    for (Part &part : parts_)
        part.widget->installEventFilter(this);
    keepQtAccessibilityListening();
    previousHandler_ = QAccessible::installUpdateHandler(&onAccessibilityUpdate);
}

void FormMirror::dressQtElements()
{
    hideQtScreenReaderSwitch(ledger_, qt_);
    for (const val &field : qt_.textFields)
        dressAsForm(ledger_, field);
}

void FormMirror::writeFirst()
{
    // Until the window is active, the focus is only where it will be.
    const Part *first = partOf(QApplication::focusWidget() ? QApplication::focusWidget() : form_.focusWidget());
    for (auto part = parts_.begin(); !first && part != parts_.end(); ++part)
        if (part->accessible->valueInterface())
            first = &*part;
    writeParts();
    if (first)
        standIns_.say(first->element);
}

void FormMirror::listenToPage()
{
    // Values set on the parts, or on the stand-ins, by others.
    val watched = val::object();
    watched.set("attributes", true);
    watched.set("subtree", true);
    val filter = val::array();
    filter.call<void>("push", std::string("aria-valuenow"));
    watched.set("attributeFilter", filter);
    valueWatch_.call<void>("observe", container_, watched);
    for (const val &standIn : standIns_.elements())
        valueWatch_.call<void>("observe", standIn, watched);

    listeners_.push_back(std::make_unique<dom::Listener>(container_, "focusin", "telmaroPartFocusIn"));
    listeners_.push_back(std::make_unique<dom::Listener>(container_, "keydown", "telmaroPartKeyDown"));
    if (!qt_.screen.isNull())
        listeners_.push_back(std::make_unique<dom::Listener>(qt_.screen, pageContract::events::keysMoved, "telmaroKeysMoved"));
    const val frame = dom::byId(pageContract::ids::form);
    (frame.isNull() ? dom::document()["body"] : frame).call<void>("appendChild", container_);
    keysMoved();
}

FormMirror::~FormMirror()
{
    QAccessible::installUpdateHandler(previousHandler_);
    instance = nullptr;
    listeners_.clear();
    valueWatch_.call<void>("disconnect");
    container_.call<void>("remove");
    // The ledger puts Qt's elements back as it goes, after this.
}

void FormMirror::makeParts()
{
    container_.set("id", std::string(pageContract::ids::formParts));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form_);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        const QAccessible::Role role = child->role();
        Part part{qobject_cast<QWidget *>(child->object()), child, dom::create("div"), {}, {}};
        val &item = part.element;
        if (!part.widget)
            continue;
        item.set("id", pageContract::values::partIdPrefix + child->object()->objectName().toStdString());
        dom::setAttribute(item, "aria-label", child->text(QAccessible::Name).toStdString());
        if (role == QAccessible::SpinBox && child->valueInterface()) {
            dom::setAttribute(item, "role", std::string("spinbutton"));
            dom::setAttribute(item, "aria-valuemin", child->valueInterface()->minimumValue().toString().toStdString());
            dom::setAttribute(item, "aria-valuemax", child->valueInterface()->maximumValue().toString().toStdString());
            item.set("tabIndex", -1);
        } else if (role == QAccessible::EditableText) {
            // A readout: what the form writes there is all it says.
            dom::setAttribute(item, "role", std::string("textbox"));
            dom::setAttribute(item, "aria-readonly", std::string("true"));
            item.set("tabIndex", -1);
        } else if (role == QAccessible::Graphic) {
            // Its name and description are the program's words, in its language.
            dom::setAttribute(item, "role", std::string("img"));
            dom::setAttribute(item, "lang", language_);
        } else {
            continue;  // the captions: the boxes' names already
        }
        container_.call<void>("appendChild", item);
        parts_.push_back(std::move(part));
    }
}

Part *FormMirror::partOf(QObject *object)
{
    for (; object; object = object->parent())
        for (Part &part : parts_)
            if (part.widget == object)
                return &part;
    return nullptr;
}

Part *FormMirror::partOf(const val &element)
{
    for (Part &part : parts_)
        if (part.element.strictlyEquals(element))
            return &part;
    return nullptr;
}

// The mirror's own writes of values are not heard as values asked for:
// what others wrote before is heard first, and what it writes is dropped
// from what its observer has to tell.
template <typename Write>
void FormMirror::writeUnheard(Write write)
{
    if (valueWatch_.call<val>("takeRecords")["length"].as<int>() > 0)
        valuesAsked();
    write();
    valueWatch_.call<val>("takeRecords");
}

void FormMirror::writeAll()
{
    writeUnheard([this] {
        writeParts();
        pointAtFocus();
    });
}

void FormMirror::writeParts()
{
    const QPoint origin = form_.mapToGlobal(QPoint());
    for (Part &part : parts_) {
        place(part, origin);
        show(part);
    }
}

void FormMirror::place(Part &part, QPoint formOrigin)
{
    if (!part.widget)
        return;
    const QRect where = part.accessible->rect().translated(-formOrigin);
    if (where == part.placed)
        return;
    part.placed = where;
    val style = part.element["style"];
    style.set("left", std::to_string(where.x()) + "px");
    style.set("top", std::to_string(where.y()) + "px");
    style.set("width", std::to_string(where.width()) + "px");
    style.set("height", std::to_string(where.height()) + "px");
}

void FormMirror::show(Part &part)
{
    const QString text = part.accessible->role() == QAccessible::Graphic
                             ? part.accessible->text(QAccessible::Description)
                             : part.accessible->text(QAccessible::Value).trimmed();
    if (text != part.shown) {
        part.shown = text;
        if (part.accessible->role() == QAccessible::Graphic) {
            // An attribute rather than a hidden element's text, which
            // Chromium reads once and never again.
            dom::setAttribute(part.element, "aria-description", text.toStdString());
        } else if (QAccessibleValueInterface *value = part.accessible->valueInterface()) {
            // The number, and the text as well where the box holds one that
            // is not just that number (empty, or typed and not yet confirmed).
            const QString number = value->currentValue().toString();
            dom::setAttribute(part.element, "aria-valuenow", number.toStdString());
            dom::setAttribute(part.element, "aria-valuetext", text == number ? val::null() : val(text.toStdString()));
        } else {
            part.element.set("textContent", text.toStdString());
        }
    }
    // The stand-ins take on a newly focused part at its first change, not
    // as the focus moves there: the reader, told of the move, is on the part
    // then, and would hear a stand-in's value change to the part's as news.
    // They follow the part they say while they say it: a box left with a
    // number typed into it may change once more, and a stand-in saying the
    // old value would be read as a value asked for (see valuesAsked).
    if (partOf(QApplication::focusWidget()) == &part || part.element.strictlyEquals(standIns_.said()))
        standIns_.say(part.element);
}

void FormMirror::pointAtFocus()
{
    const Part *focused = partOf(QApplication::focusWidget());
    const val part = focused ? focused->element : val::null();
    keys_.pointAt(part);
    standIns_.pointAt(part);
}

void FormMirror::changed(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus) {
        // Told at once, with the values of the moment, after the change that
        // moved the focus has ended.
        throttle_.soon();
    } else if (partOf(event->object())) {
        throttle_.changed();
    }
}

bool FormMirror::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        throttle_.soon();
    return false;
}

void FormMirror::keysMoved()
{
    if (keys_.follow())
        pointAtFocus();
}

void FormMirror::partFocused(const val &target)
{
    Part *part = partOf(target);
    if (!part || !part->widget)
        return;
    if (part->widget->focusPolicy() != Qt::NoFocus)
        part->widget->setFocus(Qt::OtherFocusReason);
    // The keys go back to Qt, which now points at this part.
    if (dom::document()["activeElement"].strictlyEquals(target) && !keys_.element().isNull())
        keys_.element().call<void>("focus", val::object());
    pointAtFocus();
}

void FormMirror::partKey(const val &event)
{
    // What a screen reader's own step sends in some browsers: the key, at the part.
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

void FormMirror::valuesAsked()
{
    // A value that the browser set on a spin button (a screen reader's own
    // step in some) is set in the form, which clamps it as it clamps any;
    // on a stand-in, in the box it says.
    const std::string valueNow("aria-valuenow");
    for (Part &part : parts_) {
        const val asked = part.element.call<val>("getAttribute", valueNow);
        if (!asked.isNull())
            takeValue(part, asked.as<std::string>());
    }
    if (Part *said = partOf(standIns_.said()))
        if (const std::optional<std::string> asked = standIns_.valueAsked())
            takeValue(*said, *asked);
}

void FormMirror::takeValue(Part &part, const std::string &asked)
{
    QAccessibleValueInterface *value = part.accessible->valueInterface();
    if (!value || !part.widget || QString::fromStdString(asked) == value->currentValue().toString())
        return;
    bool number = false;
    const qlonglong wanted = QString::fromStdString(asked).toLongLong(&number);
    if (number)
        value->setCurrentValue(wanted);
    part.shown.clear();  // written again, as the form has it
    throttle_.soon();
}

// The page's events, while the form is there to hear them.
void onKeysMoved(val)
{
    if (FormMirror::instance)
        FormMirror::instance->keysMoved();
}

void onPartFocusIn(val event)
{
    if (FormMirror::instance)
        FormMirror::instance->partFocused(event["target"]);
}

void onPartKeyDown(val event)
{
    if (FormMirror::instance)
        FormMirror::instance->partKey(event);
}

void onValuesAsked(val, val)
{
    if (FormMirror::instance)
        FormMirror::instance->valuesAsked();
}

}  // namespace

EMSCRIPTEN_BINDINGS(telmaro_accessibility)
{
    emscripten::function("telmaroKeysMoved", &onKeysMoved);
    emscripten::function("telmaroPartFocusIn", &onPartFocusIn);
    emscripten::function("telmaroPartKeyDown", &onPartKeyDown);
    emscripten::function("telmaroValuesAsked", &onValuesAsked);
}

void mirrorFormIntoPage(QWidget &form, const QString &language)
{
    new FormMirror(form, language);
}
