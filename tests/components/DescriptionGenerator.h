// Random valid window descriptions, built from the registered property tables: every
// creatable class, nested as the classes allow (controls in windowed controls, pages in
// notebooks, dialogs at the top), with values at the ends of their ranges, at the
// edges the setters correct, and in between.
#pragma once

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

    std::string Generate(unsigned seed) {
        FRandom.seed(seed);
        FCount = 0;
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
        out += Indent(level) + "object " + (Chance(90) ? "C" + std::to_string(FCount) + ": " : "") + k.Info->Name + "\n";
        Values(*k.Info, level + 1, out);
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

    // root: the form's own values, without Visible (the form would be shown).
    void Values(const vcl::TClassInfo& info, int level, std::string& out, const std::string& prefix = {},
                bool root = false) {
        long long max = 100;  // a scroll bar's Max, which its Min (written after it) may not exceed
        for (const vcl::TPropInfo& p : info.Props) {
            if (p.Kind == vcl::TPropKind::Object) {
                Values(*p.ObjectClass, level, out, prefix + p.Name + ".");
                continue;
            }
            if (!Chance(p.Kind == vcl::TPropKind::Event ? 10 : 30) || (root && p.Name == "Visible")) continue;
            const bool scrollMin = info.Name == "TScrollBar" && p.Name == "Min";
            const std::string value = scrollMin ? Integer(p.Min, max) : Value(p);
            if (info.Name == "TScrollBar" && p.Name == "Max") max = std::stoll(value);
            if (value.empty()) continue;
            if (FLossy.count(info.Name + "." + p.Name) && p.Kind == vcl::TPropKind::Boolean &&
                (value == "True") == (*p.Default != 0))
                continue;
            out += Indent(level) + prefix + p.Name + " = " + value + "\n";
        }
    }

    std::string Integer(long long min, long long max) {
        const long long picks[] = {min, max, 0, 1, -1, min + 1, max - 1, 2, 10, 100, 255, 256, 32767, -32768};
        for (int tries = 0; tries < 8; ++tries) {
            const long long v = Chance(70) ? picks[Pick(14)]
                                           : std::uniform_int_distribution<long long>(min, max)(FRandom);
            if (v >= min && v <= max) return std::to_string(v);
        }
        return std::to_string(min);
    }

    std::string String() {
        static const char* const kStrings[] = {"''", "'a'", "'ab cd'#9'ef'", "'It''s'", "'L&X Gauge'",
                                               "'caf'#233", "'x'#13#10'y'", "' lead and trail '", "'#'"};
        if (Chance(10)) return "'" + std::string(255, 'W') + "'";
        return kStrings[Pick(9)];
    }

    std::string Value(const vcl::TPropInfo& p) {
        using vcl::TPropKind;
        switch (p.Kind) {
            case TPropKind::Integer:
                if (!p.Idents.empty() && Chance(30)) return p.Idents[static_cast<size_t>(Pick(int(p.Idents.size())))].Name;
                return Integer(p.Min, p.Max);
            case TPropKind::Boolean: return Chance(50) ? "True" : "False";
            case TPropKind::Enum: return p.Enum->Names[static_cast<size_t>(Pick(int(p.Enum->Names.size())))];
            case TPropKind::Color: {
                static const char* const kColors[] = {"clRed", "clWindow", "clBtnFace", "clBlack", "clWhite",
                                                      "clWindowText", "$00123456", "$FFFFFFF0", "0", "-6"};
                return kColors[Pick(10)];
            }
            case TPropKind::Set: {
                std::string out = "[";
                for (size_t i = 0; i < p.Enum->Names.size(); ++i)
                    if (Chance(30)) out += (out.size() > 1 ? ", " : "") + p.Enum->Names[i];
                return out + "]";
            }
            case TPropKind::String: return String();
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
    std::mt19937 FRandom;
    int FCount = 0;
};

}  // namespace lxtest
