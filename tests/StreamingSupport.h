// Helpers for tests of window descriptions: every published value of a component tree,
// whether or not it is written, so that a round trip can be compared object by object.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Streaming.h"

namespace lxtest {

inline void DumpProps(vcl::TPersistent& o, const vcl::TClassInfo& info, const std::string& prefix, std::string& out) {
    using vcl::TPropKind;
    for (const vcl::TPropInfo& p : info.Props) {
        const std::string name = prefix + p.Name;
        switch (p.Kind) {
            case TPropKind::Object:
                if (vcl::TPersistent* nested = p.GetObject(o)) DumpProps(*nested, *p.ObjectClass, name + ".", out);
                break;
            case TPropKind::Event: {
                auto [method, data] = p.GetHandler(o);
                if (!method.empty()) out += name + " = " + method + "\n";
                break;
            }
            case TPropKind::String: out += name + " = '" + p.GetStr(o) + "'\n"; break;
            case TPropKind::StringList:
                out += name + " = (";
                for (const auto& item : p.GetList(o)) out += "'" + item + "' ";
                out += ")\n";
                break;
            default: out += name + " = " + std::to_string(p.GetOrd(o)) + "\n";
        }
    }
}

// "Name: Class" and every published value of root and of each component it owns (with
// the name of its parent); root first, the others sorted (a description lists them in
// tree order, which need not be the order they were made in).
inline std::string DumpTree(vcl::TComponent& root) {
    std::vector<std::string> blocks;
    auto one = [&](vcl::TComponent& c) {
        std::string out;
        const vcl::TClassInfo* info = vcl::ClassInfoOf(c);
        out += c.Name() + ": " + (info ? info->Name : c.ClassName());
        if (auto* control = dynamic_cast<vcl::TControl*>(&c))
            out += " in " + (control->Parent() ? control->Parent()->Name() : std::string("-"));
        out += "\n";
        if (info) DumpProps(c, *info, "  ", out);
        blocks.push_back(std::move(out));
    };
    for (int i = 0; i < root.ComponentCount(); ++i) one(*root.Components(i));
    std::sort(blocks.begin(), blocks.end());
    one(root);
    std::string all = blocks.back();
    blocks.pop_back();
    for (const auto& b : blocks) all += b;
    return all;
}

}  // namespace lxtest
