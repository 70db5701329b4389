// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/dom.h"

namespace dom {

// Wraps the page's DOM calls and pairs changes with their undoing. RestoringWriter notes an
// attribute or property before its first write and puts it back in its destructor; Listener's
// destructor removes what its constructor added. Attribute writes, restoring included, end in the
// free setAttribute, which compares before it writes.
val document()
{
    return val::global("document");
}

val byId(const char *id)
{
    return document().call<val>("getElementById", std::string(id));
}

val create(const char *tag)
{
    return document().call<val>("createElement", std::string(tag));
}

std::vector<val> elements(const val &array)
{
    std::vector<val> found;
    if (array.isNull() || array.isUndefined())
        return found;
    const int count = array["length"].as<int>();
    for (int i = 0; i < count; ++i)
        found.push_back(array[i]);
    return found;
}

void setAttribute(val element, const std::string &name, const val &value)
{
    // getAttribute gives null for a missing attribute, so removing one that is not there ends here
    // too. The comparison is strict: a number 5 does not equal the attribute's "5" and would be
    // written every time.
    if (element.call<val>("getAttribute", name).strictlyEquals(value))
        return;
    if (value.isNull())
        element.call<void>("removeAttribute", name);
    else
        element.call<void>("setAttribute", name, value);
}

void setAttribute(val element, const std::string &name, const std::string &value)
{
    setAttribute(std::move(element), name, val(value));
}

void RestoringWriter::remember(const val &element, const std::string &name, bool property)
{
    // Only the first value counts: a role set to "group" and later to "img" still goes back to
    // what it was before "group".
    for (const Entry &entry : entries_)
        if (entry.name == name && entry.property == property && entry.element.strictlyEquals(element))
            return;
    entries_.push_back({element, name, property ? element[name] : element.call<val>("getAttribute", name), property});
}

void RestoringWriter::setAttribute(val element, const std::string &name, const val &value)
{
    // Has to come before the write, or the new value would be remembered as the old one.
    remember(element, name, false);
    dom::setAttribute(std::move(element), name, value);
}

void RestoringWriter::setAttribute(val element, const std::string &name, const std::string &value)
{
    setAttribute(std::move(element), name, val(value));
}

void RestoringWriter::setProperty(val element, const std::string &name, const val &value)
{
    remember(element, name, true);
    element.set(name, value);
}

RestoringWriter::~RestoringWriter()
{
    for (Entry &entry : entries_) {
        if (entry.property)
            entry.element.set(entry.name, entry.before);
        else
            dom::setAttribute(entry.element, entry.name, entry.before);
    }
}

Listener::Listener(val target, std::string type, const char *handler, Phase phase)
    : target_(std::move(target))
    , type_(std::move(type))
    , handler_(val::module_property(handler))
    , capture_(phase == Phase::capture)
{
    target_.call<void>("addEventListener", type_, handler_, capture_);
}

Listener::~Listener()
{
    // The browser finds the listener by type, function and capture flag together, which is why all
    // three are kept.
    target_.call<void>("removeEventListener", type_, handler_, capture_);
}

}  // namespace dom
