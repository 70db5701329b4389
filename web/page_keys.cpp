// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/page_keys.h"

#include "web/aria.h"
#include "web/page_contract.h"
#include "web/qt_page.h"
#include "window/main_window.h"

#include <emscripten/bind.h>

#include <string>

using emscripten::val;

namespace {

// The handlers' names in the program's module, for the bindings and the
// listeners alike.
constexpr char kOnPointer[] = "telmaroKeysPointer";
constexpr char kOnKeyDown[] = "telmaroKeysKeyDown";
constexpr char kOnKeyUp[] = "telmaroKeysKeyUp";
constexpr char kOnFocusIn[] = "telmaroKeysFocusIn";
constexpr char kOnFocusOut[] = "telmaroKeysFocusOut";
constexpr char kOnFramePointerDown[] = "telmaroKeysFramePointerDown";
constexpr char kOnAfterFormKeyDown[] = "telmaroKeysAfterFormKeyDown";
constexpr char kTabIntoFormForward[] = "telmaroKeysTabIntoFormForward";
constexpr char kOnFieldsAdded[] = "telmaroKeysFieldsAdded";
constexpr char kGiveToForm[] = "telmaroKeysGiveToForm";

// (WebKitGTK names Shift+Tab's key "Unidentified": its code says Tab.)
bool isTab(const val &event)
{
    return event["key"].as<std::string>() == "Tab" || event["code"].as<std::string>() == "Tab";
}

bool plain(const val &event)
{
    return !event["ctrlKey"].as<bool>() && !event["altKey"].as<bool>() && !event["metaKey"].as<bool>();
}

bool isNone(const val &value)
{
    return value.isNull() || value.isUndefined();
}

// The element that holds the browser's focus, inside shadow roots too.
val focused()
{
    val element = dom::document()["activeElement"];
    while (!isNone(element) && !isNone(element["shadowRoot"]) && !isNone(element["shadowRoot"]["activeElement"]))
        element = element["shadowRoot"]["activeElement"];
    return isNone(element) ? val::null() : element;
}

// Where Qt takes the keys when none of its elements holds them: its text
// field, else its canvas.
val qtKeysElement()
{
    const QtPageElements qt = QtPageElements::find();
    return qt.textFields.empty() ? qt.canvas : qt.textFields.front();
}

void focusWithoutScrolling(const val &element)
{
    val options = val::object();
    options.set("preventScroll", true);
    element.call<void>("focus", options);
}

// Qt's text fields: numbers only (a phone shows its number keys), and
// reached through the form, not by Tab on their own.
void dressTextField(val field)
{
    field.set("inputMode", std::string("numeric"));
    field.set("tabIndex", -1);
}

}  // namespace

PageKeys *PageKeys::instance = nullptr;

PageKeys::PageKeys(TForm1 &form, dom::RestoringWriter &writer, std::function<void()> holderChanged)
    : form_(&form)
    , writer_(writer)
    , holderChanged_(std::move(holderChanged))
    , frame_(dom::byId(pageContract::ids::form))
    , afterForm_(dom::byId(pageContract::ids::afterForm))
    , fieldWatch_(val::global("MutationObserver").new_(val::module_property(kOnFieldsAdded)))
{
    instance = this;
    for (const val &field : QtPageElements::find().textFields)
        dressTextField(field);
    val watched = val::object();
    watched.set("childList", true);
    fieldWatch_.call<void>("observe", dom::document()["body"], watched);

    // A Tab into the form is told apart from the focus coming back by who
    // pressed what; these hear it before anything of the page's does.
    const val document = dom::document();
    using Phase = dom::Listener::Phase;
    for (const char *type : {"pointerdown", "pointerup", "pointercancel"})
        listeners_.push_back(std::make_unique<dom::Listener>(document, type, kOnPointer, Phase::capture));
    listeners_.push_back(std::make_unique<dom::Listener>(document, "keydown", kOnKeyDown, Phase::capture));
    listeners_.push_back(std::make_unique<dom::Listener>(document, "keyup", kOnKeyUp, Phase::capture));
    listeners_.push_back(std::make_unique<dom::Listener>(document, "focusin", kOnFocusIn));
    listeners_.push_back(std::make_unique<dom::Listener>(document, "focusout", kOnFocusOut));
    if (!frame_.isNull())
        listeners_.push_back(std::make_unique<dom::Listener>(frame_, "pointerdown", kOnFramePointerDown, Phase::capture));
    if (!afterForm_.isNull())
        listeners_.push_back(std::make_unique<dom::Listener>(afterForm_, "keydown", kOnAfterFormKeyDown));

    form.setTabLeavesAtEnds(true);
    QObject::connect(&form, &TForm1::tabPastEnd, &form, [](bool forward) {
        if (instance)
            instance->leaveForm(forward);
    });
    // Once main has left the window to the event loop.
    val::global("setTimeout")(val::module_property(kGiveToForm));
}

PageKeys::~PageKeys()
{
    instance = nullptr;
    listeners_.clear();
    fieldWatch_.call<void>("disconnect");
}

void PageKeys::giveToForm()
{
    // Unless Qt gave them to one of its elements already (perhaps before
    // the page had the browser's focus to tell of it): to the text field
    // through which Qt takes them, else to Qt's canvas. (Qt 6.8's canvas is
    // editable; given the keys first, it moves a caret, which Orca 48 takes
    // for the focus leaving the box.)
    const val element = focused();
    if (QtPageElements::isQtElement(element)) {
        hold(element);
    } else if (const val target = qtKeysElement(); !target.isNull()) {
        focusWithoutScrolling(target);
    }
}

void PageKeys::setFocusedPart(const val &part)
{
    focusedPart_ = part;
    if (!holder_.isNull())
        setActiveDescendant(writer_, holder_, part);
}

void PageKeys::readerFocused(const val &part)
{
    if (dom::document()["activeElement"].strictlyEquals(part) && !holder_.isNull())
        focusWithoutScrolling(holder_);
}

void PageKeys::hold(const val &element)
{
    if (element.strictlyEquals(holder_))
        return;
    // The element that held them before points at nothing (one that says
    // the focused part is pointed again with the others).
    if (!holder_.isNull())
        setActiveDescendant(writer_, holder_, val::null());
    holder_ = element;
    showAsFormGroup(writer_, holder_);
    setActiveDescendant(writer_, holder_, focusedPart_);
    holderChanged_();
}

// The element of Qt's that last held the keys, or where it is gone (a
// menu's, closed), the one through which Qt takes them.
void PageKeys::focusHolder()
{
    const val target = !holder_.isNull() && holder_["isConnected"].as<bool>() ? holder_ : qtKeysElement();
    if (!target.isNull())
        focusWithoutScrolling(target);
}

void PageKeys::tabIntoForm(bool forward)
{
    if (form_)
        form_->tabInto(forward);
}

void PageKeys::pointer(const val &event)
{
    pointerPressed_ = event["type"].as<std::string>() == "pointerdown";
}

void PageKeys::keyDown(const val &event)
{
    if (isTab(event))
        tabPressed_ = true;
}

// Tab from outside the page (the browser's address bar, or round from the
// last link) comes to Qt's canvas, where the keys would go to the box that
// had them last, its caret where it was; the box the Tab comes to has its
// text selected instead, as on the desktop. Engines tell of such a Tab in
// one of two ways: its release arrives with no press before it (an Alt+Tab
// or Ctrl+Tab back to the page is no Tab into it), or the focus comes from
// outside the form to another of Qt's elements than the one that last had
// the keys (a window that is only activated again gives it back to that
// one).
void PageKeys::keyUp(const val &event)
{
    if (!isTab(event))
        return;
    const bool pressedOutside = !tabPressed_;
    tabPressed_ = false;
    if (pressedOutside && QtPageElements::isQtElement(focused()) && plain(event))
        tabIntoForm(!event["shiftKey"].as<bool>());
}

void PageKeys::focusIn(const val &event)
{
    const val element = focused();
    const bool qtHasIt = QtPageElements::isQtElement(element);
    // A screen reader's focus on one of the form's parts in the page (the
    // mirror, in the form's frame) passes the keys on to Qt from there: that
    // is the reader's box, not a Tab into the form.
    const val from = event["relatedTarget"];
    const bool fromOutside = isNone(from) ||
                             !(QtPageElements::isQtElement(from) || (!frame_.isNull() && frame_.call<bool>("contains", from)));
    if (fromOutside && !pointerPressed_ && !holder_.isNull() && qtHasIt && !element.strictlyEquals(holder_)) {
        tabPressed_ = true;  // its release, where it comes, is this same Tab's
        val::global("setTimeout")(val::module_property(kTabIntoFormForward));  // once Qt has taken the focus in
    }
    if (qtHasIt)
        hold(element);
    if (!frame_.isNull())
        frame_["classList"].call<void>("toggle", std::string("focused"), qtHasIt);
}

void PageKeys::focusOut(const val &event)
{
    if (isNone(event["relatedTarget"]) && !frame_.isNull())
        frame_["classList"].call<void>("remove", std::string("focused"));
}

void PageKeys::framePointerDown()
{
    if (!QtPageElements::isQtElement(focused()))
        focusHolder();
}

// Tab past the last angle box goes on to the page's link; Shift+Tab past
// the first leaves the page (nothing of it comes before the form), and
// Shift+Tab from the link comes back into the last box.
void PageKeys::leaveForm(bool forward)
{
    if (forward && !afterForm_.isNull())
        afterForm_.call<void>("focus");
    else if (const val element = focused(); !forward && !element.isNull())
        element.call<void>("blur");
}

void PageKeys::afterFormKeyDown(const val &event)
{
    if (isTab(event) && event["shiftKey"].as<bool>() && plain(event) && !holder_.isNull()) {
        event.call<void>("preventDefault");
        focusHolder();
        tabIntoForm(false);
    }
}

void PageKeys::fieldsAdded(const val &changes)
{
    for (const val &change : dom::elements(changes))
        for (const val &node : dom::elements(change["addedNodes"]))
            if (QtPageElements::isTextField(node))
                dressTextField(node);
}

namespace {

template <auto Handler>
void whilePageKeys(val event)
{
    if (PageKeys::instance)
        (PageKeys::instance->*Handler)(event);
}

void onFramePointerDown(val)
{
    if (PageKeys::instance)
        PageKeys::instance->framePointerDown();
}

void onGiveToForm()
{
    if (PageKeys::instance)
        PageKeys::instance->giveToForm();
}

void tabIntoFormForward()
{
    if (PageKeys::instance)
        PageKeys::instance->tabIntoForm(true);
}

void onFieldsAdded(val changes, val)
{
    if (PageKeys::instance)
        PageKeys::instance->fieldsAdded(changes);
}

}  // namespace

EMSCRIPTEN_BINDINGS(telmaro_page_keys)
{
    emscripten::function(kOnPointer, &whilePageKeys<&PageKeys::pointer>);
    emscripten::function(kOnKeyDown, &whilePageKeys<&PageKeys::keyDown>);
    emscripten::function(kOnKeyUp, &whilePageKeys<&PageKeys::keyUp>);
    emscripten::function(kOnFocusIn, &whilePageKeys<&PageKeys::focusIn>);
    emscripten::function(kOnFocusOut, &whilePageKeys<&PageKeys::focusOut>);
    emscripten::function(kOnFramePointerDown, &onFramePointerDown);
    emscripten::function(kOnAfterFormKeyDown, &whilePageKeys<&PageKeys::afterFormKeyDown>);
    emscripten::function(kTabIntoFormForward, &tabIntoFormForward);
    emscripten::function(kGiveToForm, &onGiveToForm);
    emscripten::function(kOnFieldsAdded, &onFieldsAdded);
}
