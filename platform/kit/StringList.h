// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// String lists: the abstract list of strings that controls hand out for their items and
// pages, and the plain list that stores them.
#pragma once

#include <functional>
#include <vector>

#include "Classes.h"
#include "SysUtils.h"

namespace vcl {

VCL_DECLARE_EXCEPTION(EStringListError, Exception);

// A list of strings. Subclasses decide where the strings live (a vector, the captions of
// a notebook's pages); the operations below are written on top of the virtual core.
// OnChange runs after every change, or once at the end of an update bracket.
class TStrings : public TPersistent {
public:
    String ClassName() const override { return "TStrings"; }

    virtual int Count() const = 0;
    // Raise EStringListError for an index outside 0..Count-1.
    virtual String Strings(int index) const = 0;
    virtual void SetStrings(int index, const String& s) = 0;
    // index may be Count (append).
    virtual void Insert(int index, const String& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // Appends s and returns its index (a sorted list puts it in its place).
    virtual int Add(const String& s);
    void AddStrings(const TStrings* other);
    // First index whose string equals s ignoring ASCII case, or -1.
    virtual int IndexOf(const String& s) const;
    // Copies the strings of another list; anything else raises EConvertError.
    void Assign(const TPersistent* source) override;
    bool Equals(const TStrings* other) const;

    // The strings joined with line breaks; SetText splits at "\n" (and "\r\n").
    String Text() const;
    void SetText(const String& text);

    // Changes inside a bracket raise OnChange once, when the outermost bracket closes.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

    std::function<void()> OnChange;

protected:
    // Call after each change.
    void Changed();
    [[noreturn]] static void IndexError(int index);

private:
    int FUpdateCount = 0;
    bool FChangedInUpdate = false;
};

// The strings stored in order, or kept sorted (ignoring ASCII case) when Sorted is set.
class TStringList : public TStrings {
public:
    TStringList() = default;
    String ClassName() const override { return "TStringList"; }

    int Count() const override { return static_cast<int>(FItems.size()); }
    String Strings(int index) const override;
    // Not allowed on a sorted list (it would break the order): raises EStringListError.
    void SetStrings(int index, const String& s) override;
    void Insert(int index, const String& s) override;
    void Delete(int index) override;
    void Clear() override;
    int Add(const String& s) override;

    bool Sorted() const { return FSorted; }
    // Sorting keeps equal strings in their present order.
    void SetSorted(bool v);
    void Sort();

private:
    std::vector<String> FItems;
    bool FSorted = false;
};

}  // namespace vcl
