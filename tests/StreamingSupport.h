// SPDX-License-Identifier: MIT
// Helpers for tests of window descriptions: every published value of a component tree,
// whether or not it is written, so that a round trip can be compared object by object.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kit/Controls.h"
#include "platform/app/Streaming.h"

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
            case TPropKind::Text: out += name + " = '" + p.GetStr(o) + "'\n"; break;
            case TPropKind::StringList:
                out += name + " = (";
                for (const auto& item : p.GetList(o)) out += "'" + item + "' ";
                out += ")\n";
                break;
            default:
                if (p.GetOrd)
                    out += name + " = " + std::to_string(p.GetOrd(o)) + "\n";
                else if (p.GetStr)
                    out += name + " = '" + p.GetStr(o) + "'\n";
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

// The first line where a and b (dumps of DumpTree) differ, with the heading of the
// object it belongs to.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t start = 0, heading = 0;
    while (start < a.size()) {
        const size_t end = a.find('\n', start);
        const std::string line = a.substr(start, end - start);
        if (!line.empty() && line[0] != ' ') heading = start;
        if (b.compare(start, line.size() + 1, line + "\n") != 0) {
            const size_t bEnd = b.find('\n', start);
            return "in " + a.substr(heading, a.find('\n', heading) - heading) + ": '" + line + "' became '" +
                   (start < b.size() ? b.substr(start, bEnd - start) : std::string()) + "'";
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return a.size() == b.size() ? "no difference" : "the second is longer";
}

}  // namespace lxtest
