// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// Small helpers over the page's document, for the program's ties to it.
#pragma once

#include <emscripten/val.h>

#include <string>
#include <vector>

namespace dom {

using emscripten::val;

val document();
/// The page's element of that id, null where there is none.
val byId(const char *id);
val create(const char *tag);
/// The elements of a JavaScript array or node list.
std::vector<val> elements(const val &array);

/// Sets the attribute to value, or removes it where value is null; writes
/// nothing where it says that already (a reader hears every write).
void setAttribute(val element, const std::string &name, const val &value);
void setAttribute(val element, const std::string &name, const std::string &value);

/// Attributes written on elements that are not the program's own (Qt's),
/// each put back as it was when the writer goes.
class RestoringWriter {
public:
    RestoringWriter() = default;
    ~RestoringWriter();
    RestoringWriter(const RestoringWriter &) = delete;
    RestoringWriter &operator=(const RestoringWriter &) = delete;

    /// As dom::setAttribute, remembering the attribute's first value.
    void setAttribute(val element, const std::string &name, const val &value);
    void setAttribute(val element, const std::string &name, const std::string &value);
    void setProperty(val element, const std::string &name, const val &value);

private:
    struct Entry {
        val element;
        std::string name;
        val before;
        bool property;
    };
    void remember(const val &element, const std::string &name, bool property);
    std::vector<Entry> entries_;
};

/// An event listener on a target, removed when this goes. The handler is
/// a function bound into the program's module under that name; a capturing
/// one hears the event before the element it is for does.
class Listener {
public:
    enum class Phase { bubble, capture };
    Listener(val target, std::string type, const char *handler, Phase phase = Phase::bubble);
    ~Listener();
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

private:
    val target_;
    std::string type_;
    val handler_;
    bool capture_;
};

}  // namespace dom
