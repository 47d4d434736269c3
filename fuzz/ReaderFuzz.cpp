// libFuzzer target: reads each input as a window description into a fresh form. A read
// may fail only with EReadError, and must then leave nothing behind; a description that
// reads must write out as text that reads again. The written text is a fixed point from
// the second generation on: the first may still differ where a published default is not
// what construction gives (the vertical label's Transparent and Autosize read back True).
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "components/LxProps.h"
#include "platform/Forms.h"
#include "platform/Streaming.h"

namespace {

class TFuzzForm : public vcl::TForm {
public:
    explicit TFuzzForm(vcl::TComponent* owner) : vcl::TForm(owner) {}
    vcl::String ClassName() const override { return "TForm1"; }
    vcl::TComponent* Button1 = nullptr;
    void Handler(vcl::TObject*) { std::abort(); }  // no handler may run while reading
    void ValueHandler(vcl::TObject*, vcl::Integer) { std::abort(); }
};

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

// Reads text into a fresh form and writes that form.
vcl::String Reread(const vcl::String& text) {
    TFuzzForm form(nullptr);
    try {
        vcl::ReadComponent(&form, text);
    } catch (const vcl::EReadError& e) {
        Fail(e.what(), text);
    }
    return vcl::WriteComponent(&form);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "reader_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);  // fonts measure through the toolkit
    lx::RegisterLXComponents();
    auto form = vcl::RegisterClass<TFuzzForm>("TForm1");
    form.Inherit(vcl::RequireClassInfo("TForm"))
        .Field("Button1", &TFuzzForm::Button1)
        .Method("FormCreate", &TFuzzForm::Handler)
        .Method("Button1Click", &TFuzzForm::Handler)
        .Method("GaugeChange", &TFuzzForm::ValueHandler);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TFuzzForm form(nullptr);
    try {
        vcl::ReadComponent(&form, text);
    } catch (const vcl::EReadError&) {
        if (form.ComponentCount() != 0 || form.ControlCount() != 0 || form.Button1 || form.Loading())
            Fail("a failed read left something behind", std::string(text));
        return 0;
    }
    const vcl::String first = vcl::WriteComponent(&form);
    const vcl::String second = Reread(first);
    if (Reread(second) != second) Fail("the written text does not read back the same", second);
    return 0;
}
