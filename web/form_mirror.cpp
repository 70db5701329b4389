// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/form_mirror.h"

#include "web/change_throttle.h"
#include "web/dom.h"
#include "web/aria.h"
#include "web/mirror_parts.h"
#include "web/page_contract.h"
#include "web/page_keys.h"
#include "web/qt_own_accessibility.h"
#include "web/qt_page.h"
#include "web/reader_requests.h"
#include "window/main_window.h"
#include "web/part_echoes.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <emscripten/bind.h>

#include <memory>
#include <string>
#include <vector>

using emscripten::val;

namespace {

// The handlers' names in the program's module, for the bindings and the
// listeners alike.
constexpr char kOnPartFocusIn[] = "telmaroPartFocusIn";
constexpr char kOnPartKeyDown[] = "telmaroPartKeyDown";
constexpr char kOnValuesAsked[] = "telmaroValuesAsked";

class FormMirror final : public QObject {
public:
    FormMirror(TForm1 &form, const QString &language);
    ~FormMirror() override;

    void changed(QAccessibleEvent *event);
    void partFocused(const val &target);
    void partKey(const val &event);
    void valuesAsked();

    static FormMirror *instance;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dressQtElements();
    void writeFirst();
    void listenToPage();
    void writeAll();
    void writeParts();
    void pointAtFocus();
    template <typename Write>
    void writeIgnoringOwnChanges(Write write);

    QWidget &form_;
    QtPageElements qt_;
    dom::RestoringWriter writer_;  // what is written on Qt's elements, put back at the end
    MirrorParts parts_;
    PageKeys keys_;
    PartEchoes echoes_;
    ChangeThrottle throttle_;
    val valueWatch_;  // hears values set on the parts and echoes by others
    std::vector<std::unique_ptr<dom::Listener>> listeners_;
    QAccessible::UpdateHandler previousHandler_ = nullptr;
};

FormMirror *FormMirror::instance = nullptr;

void onAccessibilityUpdate(QAccessibleEvent *event)
{
    if (FormMirror::instance)
        FormMirror::instance->changed(event);
}

FormMirror::FormMirror(TForm1 &form, const QString &language)
    : QObject(&form)
    , form_(form)
    , qt_(QtPageElements::find())
    , parts_(form, language.toStdString())
    , keys_(form, writer_, [this] { pointAtFocus(); })
    , echoes_(writer_, qt_)
    , throttle_([this] { writeAll(); })
    , valueWatch_(val::global("MutationObserver").new_(val::module_property(kOnValuesAsked)))
{
    instance = this;
    dressQtElements();
    writeFirst();
    listenToPage();
    // Parts that move are placed anew (a resize, a zoom, a change of density).
    form.installEventFilter(this);
    for (MirrorPart &part : parts_.all())
        part.widget->installEventFilter(this);
    keepQtAccessibilityListening();
    previousHandler_ = QAccessible::installUpdateHandler(&onAccessibilityUpdate);
}

void FormMirror::dressQtElements()
{
    hideQtScreenReaderSwitch(writer_, qt_);
    for (const val &field : qt_.textFields)
        showAsFormGroup(writer_, field);
}

void FormMirror::writeFirst()
{
    // Until the window is active, the focus is only where it will be.
    const MirrorPart *first = parts_.of(QApplication::focusWidget() ? QApplication::focusWidget() : form_.focusWidget());
    for (auto part = parts_.all().begin(); !first && part != parts_.all().end(); ++part)
        if (part->accessible->valueInterface())
            first = &*part;
    writeParts();
    if (first)
        echoes_.echo(first->element);
}

void FormMirror::listenToPage()
{
    // Values set on the parts, or on the echoes, by others.
    val watched = val::object();
    watched.set("attributes", true);
    watched.set("subtree", true);
    val filter = val::array();
    filter.call<void>("push", std::string("aria-valuenow"));
    watched.set("attributeFilter", filter);
    valueWatch_.call<void>("observe", parts_.container(), watched);
    for (const val &echo : echoes_.elements())
        valueWatch_.call<void>("observe", echo, watched);

    listeners_.push_back(std::make_unique<dom::Listener>(parts_.container(), "focusin", kOnPartFocusIn));
    listeners_.push_back(std::make_unique<dom::Listener>(parts_.container(), "keydown", kOnPartKeyDown));
    const val frame = dom::byId(pageContract::ids::form);
    (frame.isNull() ? dom::document()["body"] : frame).call<void>("appendChild", parts_.container());
}

FormMirror::~FormMirror()
{
    QAccessible::installUpdateHandler(previousHandler_);
    instance = nullptr;
    listeners_.clear();
    valueWatch_.call<void>("disconnect");
    // The parts' container leaves the page, and the writer puts Qt's
    // elements back, as they go, after this.
}

// The mirror's own writes of values are not heard as values asked for:
// what others wrote before is heard first, and what it writes is dropped
// from what its observer has to tell.
template <typename Write>
void FormMirror::writeIgnoringOwnChanges(Write write)
{
    if (valueWatch_.call<val>("takeRecords")["length"].as<int>() > 0)
        valuesAsked();
    write();
    valueWatch_.call<val>("takeRecords");
}

void FormMirror::writeAll()
{
    writeIgnoringOwnChanges([this] {
        writeParts();
        pointAtFocus();
    });
}

void FormMirror::writeParts()
{
    parts_.write();
    // The echoes take on a newly focused part at its first change, not as
    // the focus moves there: the reader, told of the move, is on the part
    // then, and would hear an echo's value change to the part's as news.
    // They follow the part they echo while they echo it: a box left with a
    // number typed into it may change once more, and an echo of the old
    // value would be read as a value asked for (see valuesAsked).
    const MirrorPart *focused = parts_.of(QApplication::focusWidget());
    for (MirrorPart &part : parts_.all())
        if (focused == &part || part.element.strictlyEquals(echoes_.echoed()))
            echoes_.echo(part.element);
}

void FormMirror::pointAtFocus()
{
    const MirrorPart *focused = parts_.of(QApplication::focusWidget());
    const val part = focused ? focused->element : val::null();
    keys_.setFocusedPart(part);
    echoes_.setActiveDescendant(part);
}

void FormMirror::changed(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus) {
        // Told at once, with the values of the moment, after the change that
        // moved the focus has ended.
        throttle_.soon();
    } else if (parts_.of(event->object())) {
        throttle_.changed();
    }
}

bool FormMirror::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        throttle_.soon();
    return false;
}

void FormMirror::partFocused(const val &target)
{
    MirrorPart *part = parts_.of(target);
    if (!part || !part->widget)
        return;
    focusInForm(*part);
    keys_.readerFocused(target);
    pointAtFocus();
}

void FormMirror::partKey(const val &event)
{
    MirrorPart *part = parts_.of(event["target"]);
    if (part && stepInForm(*part, event))
        event.call<void>("preventDefault");
}

void FormMirror::valuesAsked()
{
    // A value that the browser set on a spin button (a screen reader's own
    // step in some) is set in the form; on an echo, in the box it echoes.
    const std::string valueNow("aria-valuenow");
    bool asked = false;
    for (MirrorPart &part : parts_.all()) {
        const val value = part.element.call<val>("getAttribute", valueNow);
        if (!value.isNull())
            asked = setValueInForm(part, value.as<std::string>()) || asked;
    }
    if (MirrorPart *echoed = parts_.of(echoes_.echoed()))
        if (const std::optional<std::string> value = echoes_.valueSetOnEcho())
            asked = setValueInForm(*echoed, *value) || asked;
    if (asked)
        throttle_.soon();
}

// The page's events, while the form is there to hear them.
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
    emscripten::function(kOnPartFocusIn, &onPartFocusIn);
    emscripten::function(kOnPartKeyDown, &onPartKeyDown);
    emscripten::function(kOnValuesAsked, &onValuesAsked);
}

void mirrorFormIntoPage(TForm1 &form, const QString &language)
{
    new FormMirror(form, language);
}
