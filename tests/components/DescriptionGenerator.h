// SPDX-License-Identifier: MIT
// Random valid window descriptions, built from the registered property tables: every
// creatable class, nested as the classes allow (controls in windowed controls, pages in
// notebooks, dialogs at the top), with values at the ends of their ranges, at the
// edges the setters correct, and in between. A class's range and the value inside it
// (TRangePart) are listed together in a random order; the values a description states
// for them are what reading it must give (Expected()).
#pragma once

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/kit/Controls.h"
#include "platform/app/Forms.h"
#include "platform/app/Streaming.h"
#include "platform/app/TabNotBk.h"

namespace lxtest {

class TDescriptionGenerator {
public:
    // rootClass: the registered class of the form read into; handler: the name of one of
    // its published methods of type TNotifyEvent.
    TDescriptionGenerator(std::string rootClass, std::string handler)
        : FRootClass(std::move(rootClass)), FHandler(std::move(handler)) {
        for (const vcl::TClassInfo* info : vcl::RegisteredClasses()) {
            if (!info->Create) continue;
            std::unique_ptr<vcl::TComponent> probe(info->Create(nullptr));
            if (dynamic_cast<vcl::TForm*>(probe.get())) continue;
            TKind kind{info, dynamic_cast<vcl::TControl*>(probe.get()) != nullptr,
                       dynamic_cast<vcl::TWinControl*>(probe.get()) != nullptr,
                       dynamic_cast<vcl::TTabPage*>(probe.get()) != nullptr,
                       dynamic_cast<vcl::TTabbedNotebook*>(probe.get()) != nullptr};
            FKinds.push_back(kind);
            // A value the writer cannot keep by design (published default other than the
            // constructed value: written or not, it reads back as constructed) is never
            // given its published default.
            for (const vcl::TPropInfo& p : info->Props)
                if (p.Default && p.GetOrd && p.GetOrd(*probe) != *p.Default) FLossy.insert(info->Name + "." + p.Name);
        }
    }

    // A value the last description states for a component's range, and must read back.
    struct TExpected {
        std::string Component, Property;
        long long Value;
    };
    const std::vector<TExpected>& Expected() const { return FExpected; }

    std::string Generate(unsigned seed) {
        FRandom.seed(seed);
        FCount = 0;
        FExpected.clear();
        std::string out = "object Form1: " + FRootClass + "\n";
        Values(*vcl::FindClassInfo(FRootClass), 1, out, {}, true);
        Children(1, true, out);
        return out + "end\n";
    }

private:
    struct TKind {
        const vcl::TClassInfo* Info;
        bool Control, Windowed, Page, Notebook;
    };

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }
    bool Chance(int percent) { return Pick(100) < percent; }
    static std::string Indent(int level) { return std::string(static_cast<size_t>(level) * 2, ' '); }

    void Children(int level, bool atRoot, std::string& out) {
        const int n = atRoot ? Pick(8) : Pick(4);
        for (int i = 0; i < n && FCount < 40; ++i) {
            const TKind& k = FKinds[static_cast<size_t>(Pick(static_cast<int>(FKinds.size())))];
            if (k.Page || (!k.Control && !atRoot)) continue;
            Object(k, level, out);
        }
    }

    void Object(const TKind& k, int level, std::string& out) {
        ++FCount;
        const std::string name = Chance(90) ? "C" + std::to_string(FCount) : "";
        out += Indent(level) + "object " + (name.empty() ? "" : name + ": ") + k.Info->Name + "\n";
        Values(*k.Info, level + 1, out, {}, false, name);
        if (k.Notebook) {
            for (int p = Pick(4); p > 0; --p) {
                for (const TKind& page : FKinds)
                    if (page.Page) Object(page, level + 1, out);
            }
        } else if (k.Windowed && level < 6) {
            Children(level + 1, false, out);
        }
        out += Indent(level) + "end\n";
    }

    // root: the form's own values, without Visible (the form would be shown). component:
    // the name of the component the values are for ("" for none).
    void Values(const vcl::TClassInfo& info, int level, std::string& out, const std::string& prefix = {},
                bool root = false, const std::string& component = {}) {
        bool rangeDone = false;
        for (const vcl::TPropInfo& p : info.Props) {
            if (p.Kind == vcl::TPropKind::Object) {
                Values(*p.ObjectClass, level, out, prefix + p.Name + ".");
                continue;
            }
            if (p.RangePart != vcl::TRangePart::None) {
                // The range goes where its first part is published, its parts shuffled.
                if (!rangeDone) Range(info, level, out, prefix, component);
                rangeDone = true;
                continue;
            }
            if (!Chance(p.Kind == vcl::TPropKind::Event ? 10 : 30) || (root && p.Name == "Visible")) continue;
            const std::string value = Value(p);
            if (value.empty()) continue;
            if (FLossy.count(info.Name + "." + p.Name) && p.Kind == vcl::TPropKind::Boolean &&
                (value == "True") == (*p.Default != 0))
                continue;
            out += Indent(level) + prefix + p.Name + " = " + value + "\n";
        }
    }

    // Some of the range's parts, in a random order, with a minimum below the maximum
    // and the value between them (parts left out keep the constructed value).
    void Range(const vcl::TClassInfo& info, int level, std::string& out, const std::string& prefix,
               const std::string& component) {
        const vcl::TPropInfo* parts[3] = {};
        for (const vcl::TPropInfo& p : info.Props)
            if (p.RangePart != vcl::TRangePart::None) parts[static_cast<int>(p.RangePart) - 1] = &p;
        if (!parts[0] || !parts[1] || !parts[2] || !info.Create) return;
        std::unique_ptr<vcl::TComponent> probe(info.Create(nullptr));
        const long long lowest = std::max(parts[0]->Min, parts[2]->Min);
        const long long highest = std::min(parts[1]->Max, parts[2]->Max);
        bool listed[3];
        long long values[3];
        for (int tries = 0; tries < 20; ++tries) {
            for (int i = 0; i < 3; ++i) {
                listed[i] = Chance(60);
                values[i] = listed[i] ? std::stoll(Integer(lowest, highest)) : parts[i]->GetOrd(*probe);
            }
            if (values[0] < values[1] && values[2] >= values[0] && values[2] <= values[1]) break;
            listed[0] = listed[1] = listed[2] = false;
        }
        int order[3] = {0, 1, 2};
        std::shuffle(order, order + 3, FRandom);
        for (int i : order) {
            if (!listed[i]) continue;
            out += Indent(level) + prefix + parts[i]->Name + " = " + std::to_string(values[i]) + "\n";
            if (!component.empty() && prefix.empty()) FExpected.push_back({component, parts[i]->Name, values[i]});
        }
    }

    std::string Integer(long long min, long long max) {
        const long long picks[] = {min, max, 0, 1, -1, min + 1, max - 1, 2, 10, 100, 255, 256, 32767, -32768};
        for (int tries = 0; tries < 8; ++tries) {
            const long long v =
                Chance(70) ? picks[Pick(14)] : std::uniform_int_distribution<long long>(min, max)(FRandom);
            if (v >= min && v <= max) return std::to_string(v);
        }
        return std::to_string(min);
    }

    std::string String() {
        static const char* const kStrings[] = {"''",          "'a'",       "'ab cd'#9'ef'", "'It''s'",
                                               "'L&X Gauge'", "'caf'#233", "'x'#13#10'y'",  "' lead and trail '",
                                               "'#'"};
        if (Chance(10)) return "'" + std::string(255, 'W') + "'";
        return kStrings[Pick(9)];
    }

    std::string Value(const vcl::TPropInfo& p) {
        using vcl::TPropKind;
        switch (p.Kind) {
            case TPropKind::Number:
                if (!p.Idents.empty() && Chance(30))
                    return p.Idents[static_cast<size_t>(Pick(int(p.Idents.size())))].Name;
                return Integer(p.Min, p.Max);
            case TPropKind::Boolean: return Chance(50) ? "True" : "False";
            case TPropKind::Enum: return p.Enum->Names[static_cast<size_t>(Pick(int(p.Enum->Names.size())))];
            case TPropKind::Color: {
                static const char* const kColors[] = {"clRed",        "clWindow",  "clBtnFace", "clBlack", "clWhite",
                                                      "clWindowText", "$00123456", "$FFFFFFF0", "0",       "-6"};
                return kColors[Pick(10)];
            }
            case TPropKind::Set: {
                std::string out = "[";
                for (size_t i = 0; i < p.Enum->Names.size(); ++i)
                    if (Chance(30)) out += (out.size() > 1 ? ", " : "") + p.Enum->Names[i];
                return out + "]";
            }
            case TPropKind::Text: return String();
            case TPropKind::StringList: {
                std::string out = "(";
                for (int n = Pick(5); n > 0; --n) out += "\n  " + String();
                return out + ")";
            }
            case TPropKind::Event: return p.TypeName == "TNotifyEvent" ? FHandler : std::string();
            case TPropKind::Object:
            case TPropKind::Component: break;  // references to other components are not generated
        }
        return {};
    }

    std::string FRootClass, FHandler;
    std::vector<TKind> FKinds;
    std::set<std::string> FLossy;
    std::vector<TExpected> FExpected;
    std::mt19937 FRandom;
    int FCount = 0;
};

}  // namespace lxtest
