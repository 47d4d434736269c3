// SPDX-License-Identifier: MIT
// libFuzzer target: reads each input as a window description into a fresh form of the
// demonstration window's shape (its fields and its handlers, by the names the demo
// registers). A read may fail only with EReadError, and must then leave nothing behind.
// A description that reads must round-trip from the first generation: written and read
// again it gives the same objects, and the second writing equals the first. The one
// exception is a value the tables cannot keep by design (a published default other than
// the constructed value, as the vertical label's Autosize and Transparent False), which
// reads back as constructed; such an input is held to the round trip from the second
// generation on.
//
// With LX_FUZZ_WRITE_DICT=path set, the target writes its dictionary instead (the
// syntax of fuzz/description.dict and every published name: classes, properties with
// their dotted paths, value names, colours, handlers and fields) and exits.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "StreamingSupport.h"
#include "demo/Unit1.h"
#include "platform/app/Forms.h"
#include "platform/kit/Graphics.h"
#include "platform/app/Streaming.h"
#include "platform/qt/app/QtApplication.h"

namespace {

class TFuzzForm : public vcl::TForm {
public:
    explicit TFuzzForm(vcl::TComponent* owner) : vcl::TForm(owner) {}
    vcl::String ClassName() const override { return "TForm1"; }
    void Handler(vcl::TObject*) { std::abort(); }  // no handler may run while reading
    void ValueHandler(vcl::TObject*, vcl::Integer) { std::abort(); }
    std::map<vcl::String, vcl::TComponent*> Fields;
};

std::set<std::string>& Lossy() {
    static std::set<std::string> names;  // "Class.Property"
    return names;
}

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

// Whether a component of form holds a value that reads back as constructed by design.
bool HoldsLossyValue(vcl::TComponent& form) {
    for (int i = 0; i < form.ComponentCount(); ++i) {
        vcl::TComponent& c = *form.Components(i);
        const vcl::TClassInfo* info = vcl::ClassInfoOf(c);
        if (!info) continue;
        for (const vcl::TPropInfo& p : info->Props)
            if (Lossy().count(info->Name + "." + p.Name) && p.GetOrd(c) == *p.Default) return true;
    }
    return false;
}

void AddNames(const vcl::TClassInfo& info, const std::string& prefix, std::set<std::string>& out, int depth = 0) {
    for (const vcl::TPropInfo& p : info.Props) {
        out.insert(prefix + p.Name);
        if (p.Enum)
            for (const auto& n : p.Enum->Names) out.insert(n);
        for (const auto& id : p.Idents) out.insert(id.Name);
        if (p.ObjectClass && depth < 2) AddNames(*p.ObjectClass, prefix + p.Name + ".", out, depth + 1);
    }
    for (const auto& f : info.Fields) out.insert(f.Name);
    for (const auto& m : info.Methods) out.insert(m.Name);
}

void WriteDictionary(const char* path) {
    std::set<std::string> names;
    for (const vcl::TClassInfo* info : vcl::RegisteredClasses()) {
        names.insert(info->Name);
        AddNames(*info, "", names);
    }
    for (vcl::TColor c = vcl::clBtnHighlight; c <= vcl::clScrollBar; ++c) names.insert(vcl::ColorToString(c));
    for (vcl::TColor c : {vcl::clBlack, vcl::clMaroon, vcl::clGreen, vcl::clOlive, vcl::clNavy, vcl::clPurple,
                          vcl::clTeal, vcl::clGray, vcl::clSilver, vcl::clRed, vcl::clLime, vcl::clYellow, vcl::clBlue,
                          vcl::clFuchsia, vcl::clAqua, vcl::clWhite})
        names.insert(vcl::ColorToString(c));
    std::ofstream out(path, std::ios::app);
    for (const auto& n : names) out << '"' << n << "\"\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vcl::RegisterQtApplication();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "reader_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);  // fonts measure through the toolkit
    // The demo's own registration first: its fields and handlers are what its
    // description names. The fuzz form then takes the class name, with the same fields
    // and a handler of each name.
    RegisterForm1Class();
    const vcl::TClassInfo demo = vcl::RequireClassInfo("TForm1");
    auto form = vcl::RegisterClass<TFuzzForm>("TForm1");
    form.Inherit(vcl::RequireClassInfo("TForm"));
    for (const vcl::TMethodInfo& m : demo.Methods)
        if (!form.Info().FindMethod(m.Name)) form.Method(m.Name, &TFuzzForm::Handler);
    form.Method("GaugeChange", &TFuzzForm::ValueHandler);  // one for the gauge's OnChange
    for (const vcl::TFieldInfo& f : demo.Fields) {
        if (form.Info().FindField(f.Name)) continue;
        const vcl::String field = f.Name;
        form.Info().Fields.push_back(vcl::TFieldInfo{field, [field](vcl::TComponent& root, vcl::TComponent* c) {
                                                         auto& self = static_cast<TFuzzForm&>(root);
                                                         if (c)
                                                             self.Fields[field] = c;
                                                         else
                                                             self.Fields.erase(field);
                                                         return true;
                                                     }});
    }
    for (const vcl::TClassInfo* info : vcl::RegisteredClasses()) {
        if (!info->Create) continue;
        std::unique_ptr<vcl::TComponent> probe(info->Create(nullptr));
        for (const vcl::TPropInfo& p : info->Props)
            if (p.Default && p.GetOrd && p.GetOrd(*probe) != *p.Default) Lossy().insert(info->Name + "." + p.Name);
    }
    if (const char* dict = std::getenv("LX_FUZZ_WRITE_DICT")) {
        WriteDictionary(dict);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TFuzzForm first(nullptr);
    try {
        vcl::ReadComponent(&first, text);
    } catch (const vcl::EReadError&) {
        if (first.ComponentCount() != 0 || first.ControlCount() != 0 || !first.Fields.empty() || first.Loading())
            Fail("a failed read left something behind", std::string(text));
        return 0;
    }
    const vcl::String written = vcl::WriteComponent(&first);
    TFuzzForm second(nullptr);
    try {
        vcl::ReadComponent(&second, written);
    } catch (const vcl::EReadError& e) {
        Fail(e.what(), written);
    }
    const vcl::String again = vcl::WriteComponent(&second);
    if (HoldsLossyValue(first)) {
        // From the second generation on.
        TFuzzForm third(nullptr);
        vcl::ReadComponent(&third, again);
        if (vcl::WriteComponent(&third) != again) Fail("the written text does not read back the same", again);
        return 0;
    }
    const std::string a = lxtest::DumpTree(first), b = lxtest::DumpTree(second);
    if (a != b) Fail("reading the written text gives other objects", lxtest::FirstDifference(a, b) + "\n" + written);
    if (again != written) Fail("the second writing differs from the first", written + "----\n" + again);
    return 0;
}
