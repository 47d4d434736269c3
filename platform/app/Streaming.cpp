// SPDX-License-Identifier: MIT
#include "Streaming.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <unordered_map>
#include <memory>

#include "platform/kit/Controls.h"
#include "platform/kit/Graphics.h"
#include "platform/kit/SysUtils.h"

namespace vcl {

// ---- Errors and look-ups ------------------------------------------------------------------

EReadError::EReadError(const String& reason, int line, int column)
    : Exception("Line " + IntToStr(line) + ", column " + IntToStr(column) + ": " + reason),
      FReason(reason),
      FLine(line),
      FColumn(column) {}

// The result is the ordinal itself, since Names is in ordinal order. Case is ignored, and -1
// stands for an unknown name, which callers must test before using it as a value.
int TEnumInfo::Find(std::string_view name) const {
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], name)) return static_cast<int>(i);
    return -1;
}

// The first match wins. The pointer leads into the Props vector and holds until the table gains
// another property, so tables must be complete before a reader or writer keeps such pointers.
const TPropInfo* TClassInfo::FindProp(std::string_view name) const {
    for (const TPropInfo& p : Props)
        if (SameText(p.Name, name)) return &p;
    return nullptr;
}

// nullptr is an ordinary answer here: a component in a description need not have a field in the
// root's class.
const TFieldInfo* TClassInfo::FindField(std::string_view name) const {
    for (const TFieldInfo& f : Fields)
        if (SameText(f.Name, name)) return &f;
    return nullptr;
}

// Used on the root's class in both directions: the reader finds handlers by name, and the writer
// checks that a handler could be found again.
const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
    for (const TMethodInfo& m : Methods)
        if (SameText(m.Name, name)) return &m;
    return nullptr;
}

// ---- Registry ------------------------------------------------------------------------------

namespace {

// ByName owns the entries and ByType borrows them. Both must change together, which is why
// Register is the place that writes them.
struct TRegistry {
    std::map<String, std::unique_ptr<TClassInfo>> ByName;  // lower-case names
    std::map<std::type_index, TClassInfo*> ByType;
};

// Built on the first call, so classes may register from the initializers of other source files
// without depending on their order.
TRegistry& Store() {
    static TRegistry registry;
    return registry;
}

// The platform's tables are filled on first use; the flag is set first so that the
// registrations they make do not start it again.
void EnsurePlatformClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPlatformClasses();
}

}  // namespace

namespace streaming_detail {

String Lower(std::string_view s) { return LowerCase(s); }

// The platform's tables go in first, so a class that registers under a platform name replaces that
// entry instead of being replaced later. During the platform's own registrations the call to
// EnsurePlatformClasses returns at once.
TClassInfo& Register(std::string_view name, std::type_index type) {
    EnsurePlatformClasses();
    TRegistry& r = Store();
    // operator[] makes an empty slot for a new name, which the next test tells apart from a
    // re-registration.
    auto& slot = r.ByName[Lower(name)];
    if (!slot) {
        slot = std::make_unique<TClassInfo>();
    } else {
        // Re-registration refills the same entry, so that pointers to it stay valid.
        for (auto it = r.ByType.begin(); it != r.ByType.end();)
            it = it->second == slot.get() ? r.ByType.erase(it) : std::next(it);
        *slot = TClassInfo();
    }
    // The key is lower-case for the look-up, while Name keeps the spelling given here; messages
    // and written descriptions use that spelling.
    slot->Name = name;
    // One C++ type leads to one entry: registering it again under a second name makes ClassInfoOf
    // answer with the later one.
    r.ByType[type] = slot.get();
    return *slot;
}

// The reference is good until the next property is added, because the vector may then move its
// elements. Duplicates are not refused; FindProp would return the earlier one.
TPropInfo& AddProp(TClassInfo& info, std::string_view name, TPropKind kind, std::string_view typeName) {
    TPropInfo& p = info.Props.emplace_back();
    p.Name = name;
    p.Kind = kind;
    p.TypeName = typeName;
    return p;
}

// The entry is copied, so a default or range changed for the new class leaves the table it came
// from as it was. A misspelled name throws while the class registers, not when a description is
// read.
TPropInfo& PublishProp(TClassInfo& info, const TClassInfo& from, std::string_view name) {
    const TPropInfo* p = from.FindProp(name);
    if (!p) throw EComponentError("No published property " + String(name) + " in " + from.Name);
    return info.Props.emplace_back(*p);
}

// The accessors and ident lists of the tables, made as classes register and kept until
// the process ends (a deque does not move what it holds). Re-registering a class adds
// its accessors again; classes register once per process apart from the tests'.
TKeptCall& NewKeptCall() {
    static std::deque<TKeptCall> calls;
    return calls.emplace_back();
}

void Keep(std::unique_ptr<TKeptObject> object) {
    static std::deque<std::unique_ptr<TKeptObject>> objects;
    objects.push_back(std::move(object));
}

std::span<const TIdentValue> KeepIdents(std::vector<TIdentValue> idents) {
    static std::deque<std::vector<TIdentValue>> lists;
    // The span looks into the vector now held by the deque, not into the argument, so it stays
    // good after the call.
    return lists.emplace_back(std::move(idents));
}

}  // namespace streaming_detail

// Returns nullptr for an unknown name; RequireClassInfo is the variant that throws.
const TClassInfo* FindClassInfo(std::string_view name) {
    EnsurePlatformClasses();
    auto& byName = Store().ByName;
    auto it = byName.find(streaming_detail::Lower(name));
    return it == byName.end() ? nullptr : it->second.get();
}

// The order is that of the lower-case names, as the map is sorted by them, and not the order of
// registration.
std::vector<const TClassInfo*> RegisteredClasses() {
    EnsurePlatformClasses();
    std::vector<const TClassInfo*> out;
    for (const auto& [name, info] : Store().ByName) out.push_back(info.get());
    return out;
}

const TClassInfo& RequireClassInfo(std::string_view name) {
    const TClassInfo* info = FindClassInfo(name);
    if (!info) throw EInvalidOperation("Class " + String(name) + " is not registered");
    return *info;
}

// The exact C++ type is tried first. An object of an unregistered subclass is then looked up by
// its ClassName(), and that entry is accepted only if IsInstance confirms the object; otherwise
// its accessors would be applied to an object of another type.
const TClassInfo* ClassInfoOf(const TObject& object) {
    EnsurePlatformClasses();
    auto& byType = Store().ByType;
    auto it = byType.find(std::type_index(typeid(object)));
    if (it != byType.end()) return it->second;
    const TClassInfo* named = FindClassInfo(object.ClassName());
    return named && named->IsInstance && named->IsInstance(object) ? named : nullptr;
}

// ---- Lexer -----------------------------------------------------------------------------------

namespace {

// Bounds the recursion of ReadObject. The root counts as level 1, so an object on level 65 is
// refused.
constexpr int kMaxDepth = 64;

// Kind decides which of the other fields mean something. A token starts as End, so Scan can return
// a fresh one at the end of the text with just its place filled in.
struct TToken {
    enum TKind { End, Ident, Number, Str, Symbol } Kind = End;
    String Text;        // Ident, Str (the decoded string)
    long long Num = 0;  // Number
    bool Hex = false;   // Number written with '$'
    char Sym = 0;       // Symbol
    int Line = 1, Column = 1;
};

// Splits the text into tokens on demand, with one token of look-ahead. It holds a view and not a
// copy, so the text must outlive the lexer.
class TLexer {
public:
    // A UTF-8 byte-order mark at the start is skipped (columns count from after it); a
    // UTF-16 one is refused with a message that says so.
    explicit TLexer(std::string_view text) : FText(text) {
        if (FText.substr(0, 3) == "\xEF\xBB\xBF") {
            FPos = FLineStart = 3;
        } else if (FText.substr(0, 2) == "\xFF\xFE" || FText.substr(0, 2) == "\xFE\xFF") {
            Fail("The description is UTF-16; window descriptions are UTF-8 text", 1, 1);
        }
    }

    // The reference leads to the stored token and must not be used after the next call of Next(),
    // which moves that token out. If Scan throws, the flag stays false.
    const TToken& Peek() {
        if (!FHasPeek) {
            FPeek = Scan();
            FHasPeek = true;
        }
        return FPeek;
    }
    // Clearing the flag before the move makes the next Peek() scan afresh, so the moved-from token
    // is not handed out.
    TToken Next() {
        Peek();
        FHasPeek = false;
        return std::move(FPeek);
    }

private:
    [[noreturn]] void Fail(const String& reason, int line, int column) const { throw EReadError(reason, line, column); }

    // Gives '\0' past the end, so looking one character ahead needs no bounds test.
    char At(size_t i) const { return i < FText.size() ? FText[i] : '\0'; }
    bool AtEnd() const { return FPos >= FText.size(); }
    // CR, LF and CR LF each end a line (the CR of a pair is not a line of its own).
    void Advance() {
        // On CR LF the CR just moves FPos and the LF counts the line; a lone CR counts itself. The
        // caller must have checked that the text is not at its end.
        const char c = FText[FPos];
        if (c == '\n' || (c == '\r' && At(FPos + 1) != '\n')) {
            ++FLine;
            FLineStart = FPos + 1;
        }
        ++FPos;
    }
    // Moves over n characters known not to end a line.
    void Skip(size_t n) { FPos += n; }

    // Digits of base at the current place: their value, or a failure at line:column
    // when there are none (with noDigits) or the value exceeds limit (with tooLarge).
    unsigned long long Digits(int base, unsigned long long limit, const char* noDigits, const char* tooLarge, int line,
                              int column) {
        unsigned long long value = 0;
        bool overflow = false;
        const size_t n = ParseDigits(FText.substr(FPos), base, value, overflow);
        if (n == 0) Fail(noDigits, line, column);
        // Overflow has a flag of its own because a number too big for 64 bits leaves no value to
        // compare with the limit. FPos moves only after both tests pass.
        if (overflow || value > limit) Fail(tooLarge, line, column);
        Skip(n);
        return value;
    }
    // Counted from 1 and in bytes, so a two-byte UTF-8 character moves the column by two.
    int Column() const { return static_cast<int>(FPos - FLineStart) + 1; }

    TToken Scan() {
        while (!AtEnd() && (FText[FPos] == ' ' || FText[FPos] == '\t' || FText[FPos] == '\r' || FText[FPos] == '\n'))
            Advance();
        TToken t;
        t.Line = FLine;
        t.Column = Column();
        // The End token carries the place where the text stops, which is where errors about a
        // missing 'end' or bracket point.
        if (AtEnd()) return t;
        // The character functions need a non-negative value; a plain char may be negative for
        // bytes from 0x80 up.
        const unsigned char c = static_cast<unsigned char>(FText[FPos]);
        if (std::isalpha(c) || c == '_') {
            t.Kind = TToken::Ident;
            const size_t start = FPos;
            // Names are short strings: a longer one is refused where it starts, without
            // reading on (identifiers are ASCII, a byte a character).
            while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(FText[FPos])) || FText[FPos] == '_')) {
                // The test comes before the character is taken: 255 characters pass, and the 256th
                // raises the error.
                if (FPos - start == static_cast<size_t>(MaxShortString))
                    Fail("Name longer than " + IntToStr(MaxShortString) + " characters ('" +
                             MessageExcerpt(FText.substr(start, FPos - start)) + "')",
                         t.Line, t.Column);
                Advance();
            }
            t.Text.assign(FText.substr(start, FPos - start));
            return t;
        }
        // A sign belongs to a number only when a digit or '$' follows directly. A lone '-' falls
        // through to the unexpected character error below.
        if (std::isdigit(c) || c == '$' ||
            ((c == '-' || c == '+') && (std::isdigit(static_cast<unsigned char>(At(FPos + 1))) || At(FPos + 1) == '$')))
            return ScanNumber(t);
        if (c == '\'' || c == '#') return ScanString(t);
        if (c == '=' || c == ':' || c == '.' || c == ',' || c == '[' || c == ']' || c == '(' || c == ')') {
            t.Kind = TToken::Symbol;
            t.Sym = static_cast<char>(c);
            Advance();
            return t;
        }
        // Control and non-ASCII bytes are named by number, as they may not be printable by
        // themselves: byte 0xC3 is reported as #195.
        if (c < 0x20 || c >= 0x7F) Fail("Unexpected character #" + IntToStr(c), t.Line, t.Column);
        Fail("Unexpected character '" + String(1, static_cast<char>(c)) + "'", t.Line, t.Column);
    }

    // Decimal or '$' hexadecimal, optionally signed; anything beyond 32 bits (unsigned,
    // for hexadecimal colours) is out of every property's range and stops here.
    TToken ScanNumber(TToken& t) {
        t.Kind = TToken::Number;
        bool negative = false;
        if (FText[FPos] == '-' || FText[FPos] == '+') {
            negative = FText[FPos] == '-';
            Advance();
        }
        int base = 10;
        if (!AtEnd() && FText[FPos] == '$') {
            base = 16;
            t.Hex = true;
            Advance();
        }
        // The limit applies before the sign, so a token can hold -4294967295 to 4294967295. The
        // narrower range of a property is tested later, where the property is known.
        const unsigned long long value =
            Digits(base, 0xFFFFFFFFull, "Expected digits after '$'", "Number out of range", t.Line, t.Column);
        // Without this test "12abc" would become a number followed by a name, and "1.5" a number,
        // a dot and another number, with a less helpful error further on.
        if (!AtEnd() &&
            (std::isalnum(static_cast<unsigned char>(FText[FPos])) || FText[FPos] == '_' || FText[FPos] == '.'))
            Fail("Invalid number", t.Line, t.Column);
        // The value is made signed before it is negated; negating the unsigned value would wrap
        // around to a huge positive number.
        t.Num = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
        return t;
    }

    // Writes one code point in one to four bytes. 0xE9 takes the second branch: 0xC0 | 3 gives
    // 0xC3 and 0x80 | 0x29 gives 0xA9. The caller has already refused surrogates and values above
    // 0x10FFFF.
    static void AppendUtf8(String& out, unsigned long cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Quoted runs ('it''s') and character codes (#13, #$0A) written next to each other
    // make one string. A quoted run ends on its line.
    TToken ScanString(TToken& t) {
        t.Kind = TToken::Str;
        // The loop goes on while a quote or '#' follows directly. A blank ends the token, so
        // 'a'#13 is one string, while 'a' 'b' in a list are two.
        while (!AtEnd() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
            if (FText[FPos] == '\'') {
                // The place of this run's opening quote, for the error on a missing end; t.Line
                // and t.Column are the start of the whole string.
                const int line = FLine, column = Column();
                Advance();
                while (true) {
                    if (AtEnd() || FText[FPos] == '\n' || FText[FPos] == '\r')
                        Fail("Unterminated string", line, column);
                    if (FText[FPos] == '\'') {
                        // Two quotes inside a run stand for one and do not end it, so both are
                        // passed and one is added: 'it''s' is read as it's.
                        if (At(FPos + 1) == '\'') {
                            t.Text += '\'';
                            Advance();
                            Advance();
                            continue;
                        }
                        Advance();
                        break;
                    }
                    t.Text += FText[FPos];
                    Advance();
                    // Far too long whatever its characters: stop before copying the rest.
                    if (t.Text.size() > static_cast<size_t>(MaxShortString) * MaxCharBytes)
                        Fail("String longer than 255 characters", t.Line, t.Column);
                }
            } else {
                const int line = FLine, column = Column();
                Advance();
                int base = 10;
                if (!AtEnd() && FText[FPos] == '$') {
                    base = 16;
                    Advance();
                }
                const unsigned long long cp = Digits(base, 0x10FFFF, "Expected a character code after '#'",
                                                     "Character code out of range", line, column);
                // Surrogates are halves of UTF-16 pairs and not characters, so they have no valid
                // UTF-8 form.
                if (cp >= 0xD800 && cp <= 0xDFFF) Fail("Character code out of range", line, column);
                AppendUtf8(t.Text, static_cast<unsigned long>(cp));
                // Character codes need the same early stop as quoted text, since a string may
                // consist of codes alone and not pass through the other test.
                if (t.Text.size() > static_cast<size_t>(MaxShortString) * MaxCharBytes)
                    Fail("String longer than 255 characters", t.Line, t.Column);
            }
        }
        // The count stops at the first character too many, so an overlong string costs no
        // more than its bytes; a character is at most MaxCharBytes bytes (see SysUtils.h).
        if (t.Text.size() > static_cast<size_t>(MaxShortString) &&
            CharCount(t.Text, MaxShortString + 1) > MaxShortString)
            Fail("String longer than 255 characters", t.Line, t.Column);
        return t;
    }

    // Borrowed from the caller of ReadComponent, whose text lives for the whole read.
    std::string_view FText;
    size_t FPos = 0;
    // Offset of the first byte of the current line, from which Column() is worked out.
    size_t FLineStart = 0;
    int FLine = 1;
    TToken FPeek;
    bool FHasPeek = false;
};

// ---- Reader ------------------------------------------------------------------------------

struct TValue {
    // The kind of the written value, decided by syntax alone; whether it suits the property is
    // tested in Apply and Ordinal.
    enum TKind { Number, Ident, Str, Set, List } Kind = Number;
    long long Num = 0;
    bool Hex = false;
    String Text;
    // Whole tokens are kept so that an error about one item can point at that item and not at the
    // opening bracket.
    std::vector<TToken> Items;  // Set: identifiers; List: strings
    int Line = 0, Column = 0;
};

// Supplies the "found ..." part of WrongKind's message. Identifiers are shown as an excerpt, which
// keeps a long name from filling the message.
String KindName(const TValue& v) {
    switch (v.Kind) {
        case TValue::Number: return "a number";
        case TValue::Ident: return "the identifier '" + MessageExcerpt(v.Text) + "'";
        case TValue::Str: return "a string";
        case TValue::Set: return "a set";
        case TValue::List: return "a list";
    }
    return "a value";
}

// A value of a property marked AfterSiblings. It waits in the enclosing object's list until that
// object's 'end', together with the place to report if setting it fails.
struct TDeferred {
    TPersistent* Target;
    const TPropInfo* Prop;
    String Path;
    long long Value;
    int Line, Column;
};

// A component name that could not be looked up yet, since the component may stand further down.
// Path and place are kept for the errors of ResolveReferences.
struct TPendingReference {
    TPersistent* Target;
    const TPropInfo* Prop;
    String Path;
    String Name;
    int Line, Column;
};

// The parts of an object's range read so far, applied once the object is loaded.
struct TPendingRange {
    struct TPart {
        // nullptr means that the description did not give this part; ApplyRange then leaves it
        // alone.
        const TPropInfo* Prop = nullptr;
        long long Value = 0;
        String Path;
        int Line = 0, Column = 0;
    };
    TPersistent* Target = nullptr;
    TPart Min, Max, Value;
    // TRangePart::None would end up at Value, so callers must rule it out first, as Apply does.
    TPart& Of(TRangePart part) { return part == TRangePart::Min ? Min : part == TRangePart::Max ? Max : Value; }
};

// The handler has been made and checked against the property by the time it is stored; Finish just
// has to set it.
struct TPendingEvent {
    TPersistent* Target;
    const TPropInfo* Prop;
    std::any Handler;
};

// Builds components while it parses, and holds back what depends on the rest of the text:
// tab-order-like values until the enclosing 'end', references until the last object is read, then
// ranges, and events at the very end. An instance serves one read; if Run throws, Abandon must
// follow, as ReadComponent does.
class TReader {
public:
    TReader(TComponent* root, std::string_view text) : FRoot(root), FLex(text) {}

    void Run() {
        TToken t = FLex.Next();
        if (t.Kind != TToken::Ident || !SameText(t.Text, "object")) Fail("Expected 'object'", t);
        // Stays empty: ReadProperty treats the root's own values as not deferrable, because the
        // root has no siblings in the description.
        std::vector<TDeferred> none;
        ReadObject(nullptr, nullptr, t, 1, none);
        // Tested before anything is resolved or finished, so stray text at the end fails while the
        // components are still loading.
        const TToken& rest = FLex.Peek();
        if (rest.Kind != TToken::End) Fail("Unexpected text after the final 'end'", rest);
        ResolveReferences();
        Finish();
    }

    // Undoes what the read created: frees its components (the last created first, so that
    // a child goes before its parent) and clears the fields that referred to them.
    void Abandon() noexcept {
        // The fields are cleared while the components still exist. A setter's exception is
        // swallowed because it would end the process in a noexcept function, and the remaining
        // fields still have to be cleared.
        for (const TFieldInfo* f : FFieldsSet) {
            try {
                f->Set(*FRoot, nullptr);
            } catch (...) {
            }
        }
        FEvents.clear();
        FReferences.clear();
        FRanges.clear();
        FRangeIndex.clear();
        for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) delete *it;
        FCreated.clear();
        // Only a loading state begun by this reader is aborted; one that the caller had begun
        // stays the caller's to end.
        if (FRootLoadingBegun) FRoot->AbortLoading();
    }

private:
    [[noreturn]] static void Fail(const String& reason, const TToken& at) {
        throw EReadError(reason, at.Line, at.Column);
    }
    [[noreturn]] static void Fail(const String& reason, int line, int column) {
        throw EReadError(reason, line, column);
    }

    // Runs f, turning a platform error into a read error at the given place, which what()
    // describes; the message is made only when there is an error (a read of thousands of
    // components sets most of their values without one).
    template <class M, class F>
    static void At(int line, int column, M&& what, F&& f) {
        // A read error raised inside f passes through unchanged, so it keeps its own, more exact
        // place and is not wrapped in a second message. CreateChild relies on this when placing a
        // control fails.
        try {
            f();
        } catch (const EReadError&) {
            throw;
        } catch (const std::exception& e) {
            Fail(String(what()) + ": " + e.what(), line, column);
        }
    }

    TToken ExpectIdent(const String& what) {
        TToken t = FLex.Next();
        if (t.Kind != TToken::Ident) Fail("Expected " + what, t);
        return t;
    }

    // Handles one object from after its 'object' word to its 'end', calling itself for nested
    // ones. The siblings list belongs to the enclosing object and receives this object's deferred
    // values, while children collects those of the objects nested directly in this one.
    void ReadObject(TComponent* enclosing, const TClassInfo* enclosingClass, const TToken& head, int depth,
                    std::vector<TDeferred>& siblings) {
        if (depth > kMaxDepth) Fail("Objects nested deeper than " + IntToStr(kMaxDepth) + " levels", head);
        // Two forms are accepted, "object Name: TClass" and "object TClass". The first word can be
        // classified only after looking for the ':'.
        TToken first = ExpectIdent("a component name or class name");
        TToken name, cls;
        if (FLex.Peek().Kind == TToken::Symbol && FLex.Peek().Sym == ':') {
            FLex.Next();
            name = first;
            cls = ExpectIdent("a class name");
        } else {
            cls = first;
        }
        const TClassInfo* info = FindClassInfo(cls.Text);
        if (!info) Fail("Unknown class " + MessageExcerpt(cls.Text), cls);

        TComponent* self;
        if (!enclosing) {
            self = StartRoot(*info, name, cls);
        } else {
            self = CreateChild(*enclosing, *enclosingClass, *info, name, cls);
        }
        // The root may be of a more derived class than the one its header names. Its own class
        // table is used then, so the properties that class adds can be read.
        const TClassInfo* selfClass = enclosing ? info : FRootClass;

        std::vector<TDeferred> children;
        while (true) {
            TToken t = FLex.Next();
            // 'end' and 'object' are tested before property names, whatever their case, so a
            // property with such a name could not be set from a description.
            if (t.Kind == TToken::Ident && SameText(t.Text, "end")) break;
            if (t.Kind == TToken::Ident && SameText(t.Text, "object")) {
                ReadObject(self, selfClass, t, depth + 1, children);
                continue;
            }
            if (t.Kind == TToken::Ident) {
                ReadProperty(*self, *selfClass, self != FRoot, t, siblings);
                continue;
            }
            // The error stands at the end of the text, where 'end' is missing, so the message adds
            // the line on which the object began.
            if (t.Kind == TToken::End) {
                const String label = name.Text.empty() ? cls.Text : name.Text;
                Fail("Unterminated object " + MessageExcerpt(label) + " (begun at line " + IntToStr(head.Line) +
                         "): 'end' expected",
                     t);
            }
            Fail("Expected a property, an object or 'end'", t);
        }
        // Values that settle only among all siblings (tab order), lowest first.
        std::stable_sort(children.begin(), children.end(),
                         [](const TDeferred& a, const TDeferred& b) { return a.Value < b.Value; });
        // By now the nested objects have all been created and placed. Values read as 2, 0, 1 are
        // set as 0, 1, 2, so a later, higher value does not push aside one already set; equal
        // values keep the order in which they were read.
        for (const TDeferred& d : children)
            At(
                d.Line, d.Column, [&] { return "Cannot set " + MessageExcerpt(d.Path); },
                [&] { d.Prop->SetOrd(*d.Target, d.Value); });
    }

    // The class in the header must be one that the given object is an instance of. The root is not
    // created here, and its class and loading state are settled before its first property is read.
    TComponent* StartRoot(const TClassInfo& info, const TToken& name, const TToken& cls) {
        if (!info.IsInstance || !info.IsInstance(*FRoot))
            Fail("The description is of class " + info.Name + ", the object read into is a " + FRoot->ClassName(), cls);
        // The class named in the header serves as the fallback when the object's own class has no
        // entry.
        const TClassInfo* exact = ClassInfoOf(*FRoot);
        FRootClass = exact ? exact : &info;
        // When the caller has already put the root into its loading state, the flag stays false,
        // and neither Finish nor Abandon ends that state.
        if (!FRoot->Loading()) {
            FRoot->BeginLoading();
            FRootLoadingBegun = true;
        }
        // The comparison is exact, so a name that differs only in case is still set. A header
        // without a name leaves the root's name alone.
        if (!name.Text.empty() && name.Text != FRoot->Name())
            At(
                name.Line, name.Column, [&] { return "Cannot name the root " + MessageExcerpt(name.Text); },
                [&] { FRoot->SetName(name.Text); });
        return FRoot;
    }

    // The steps follow a fixed order: create, record, begin loading, name, fill the root's field,
    // place. Loading starts before the first setter runs, so the component knows that its values
    // are still arriving.
    TComponent* CreateChild(TComponent& enclosing, const TClassInfo& enclosingClass, const TClassInfo& info,
                            const TToken& name, const TToken& cls) {
        // A class may be registered without a way to create it, for example to serve as a source
        // of properties.
        if (!info.Create) Fail("Class " + info.Name + " cannot be created from a description", cls);
        TComponent* c = nullptr;
        // The root is passed whatever the nesting, since names are looked up on the root; the
        // place on the screen is given separately below.
        At(
            cls.Line, cls.Column, [&] { return "Cannot create " + info.Name; }, [&] { c = info.Create(FRoot); });
        // Recorded before the first step that can still fail, so that Abandon finds and frees the
        // component.
        FCreated.push_back(c);
        c->BeginLoading();
        const String& label = name.Text.empty() ? info.Name : name.Text;
        if (!name.Text.empty()) {
            // Naming looks the name up once; only a refusal asks why.
            try {
                c->SetName(name.Text);
            } catch (const std::exception& e) {
                if (FRoot->FindComponent(name.Text) != c)
                    Fail("Duplicate component name " + MessageExcerpt(name.Text), name);
                Fail("Cannot name " + MessageExcerpt(name.Text) + ": " + e.what(), name);
            }
            // A missing field is no error, but a field of another type is: Set returns false for a
            // component it cannot hold.
            if (const TFieldInfo* field = FRootClass->FindField(name.Text)) {
                if (!field->Set(*FRoot, c))
                    Fail("Field " + field->Name + " of " + FRootClass->Name + " cannot hold a " + info.Name, cls);
                // Noted only after a successful Set, so Abandon clears just the fields that this
                // read has filled.
                FFieldsSet.push_back(field);
            }
        }
        At(
            cls.Line, cls.Column, [&] { return "Cannot place " + MessageExcerpt(label); },
            [&] {
                // A class with its own InsertChild decides alone where the child goes; the parent
                // rule below does not apply to it.
                if (enclosingClass.InsertChild) {
                    enclosingClass.InsertChild(enclosing, *c);
                    return;
                }
                // Components that are not controls need no parent and may stand at any level. A
                // control goes into the windowed control around it, stays without a parent
                // directly under a root that is not windowed, and is refused elsewhere.
                auto* control = dynamic_cast<TControl*>(c);
                if (!control) return;
                if (auto* parent = dynamic_cast<TWinControl*>(&enclosing))
                    control->SetParent(parent);
                else if (&enclosing != FRoot)
                    Fail(enclosingClass.Name + " cannot hold the control " + MessageExcerpt(label), cls);
            });
        return c;
    }

    // Reads a value by its syntax without knowing the property, so a mismatch is found in Apply,
    // where the message can name the property and the type it expects.
    TValue ReadValue() {
        TToken t = FLex.Next();
        TValue v;
        v.Line = t.Line;
        v.Column = t.Column;
        switch (t.Kind) {
            case TToken::Number:
                v.Kind = TValue::Number;
                v.Num = t.Num;
                v.Hex = t.Hex;
                return v;
            case TToken::Ident:
                v.Kind = TValue::Ident;
                v.Text = std::move(t.Text);
                return v;
            case TToken::Str:
                v.Kind = TValue::Str;
                v.Text = std::move(t.Text);
                return v;
            case TToken::Symbol:
                if (t.Sym == '[') {
                    v.Kind = TValue::Set;
                    ReadSet(v, t);
                    return v;
                }
                if (t.Sym == '(') {
                    v.Kind = TValue::List;
                    ReadList(v, t);
                    return v;
                }
                break;
            case TToken::End: Fail("Expected a value, found the end of the text", t);
        }
        Fail("Expected a value", t);
    }

    // The opening '[' has been read already. An empty set returns at once; after a comma another
    // name must follow, so "[a,]" is refused.
    void ReadSet(TValue& v, const TToken& open) {
        if (FLex.Peek().Kind == TToken::Symbol && FLex.Peek().Sym == ']') {
            FLex.Next();
            return;
        }
        while (true) {
            TToken t = FLex.Next();
            if (t.Kind == TToken::End) Fail("Unterminated set (begun at line " + IntToStr(open.Line) + ")", t);
            if (t.Kind != TToken::Ident) Fail("Expected a value name in the set", t);
            v.Items.push_back(std::move(t));
            TToken sep = FLex.Next();
            if (sep.Kind == TToken::Symbol && sep.Sym == ']') return;
            if (sep.Kind == TToken::End) Fail("Unterminated set (begun at line " + IntToStr(open.Line) + ")", sep);
            if (sep.Kind != TToken::Symbol || sep.Sym != ',') Fail("Expected ',' or ']' in the set", sep);
        }
    }

    // Strings follow each other without commas and need a blank or line break between them,
    // because runs that touch are joined by the lexer. "()" gives an empty list.
    void ReadList(TValue& v, const TToken& open) {
        while (true) {
            TToken t = FLex.Next();
            if (t.Kind == TToken::Symbol && t.Sym == ')') return;
            if (t.Kind == TToken::End) Fail("Unterminated list (begun at line " + IntToStr(open.Line) + ")", t);
            if (t.Kind != TToken::Str) Fail("Expected a string or ')' in the list", t);
            v.Items.push_back(std::move(t));
        }
    }

    // A dotted name walks into nested objects (Font.Height); the last part names the
    // value, which is applied at once unless it is an event or waits for its siblings.
    void ReadProperty(TComponent& self, const TClassInfo& selfClass, bool isChild, const TToken& first,
                      std::vector<TDeferred>& siblings) {
        TPersistent* target = &self;
        const TClassInfo* cls = &selfClass;
        // Messages name the property by its path from the component (lxgDemo.Font.Height).
        String path = (self.Name().empty() ? selfClass.Name : self.Name()) + "." + first.Text;
        TToken part = first;
        while (true) {
            const TPropInfo* p = cls->FindProp(part.Text);
            if (!p) Fail("Unknown property " + MessageExcerpt(path) + " of " + cls->Name, part);
            // This refers to the lexer's stored token, so it must not be read after the calls of
            // Next() below.
            const TToken& after = FLex.Peek();
            const bool dotted = after.Kind == TToken::Symbol && after.Sym == '.';
            if (!dotted) {
                // An object property takes no value of its own; the message offers its first part
                // as an example.
                if (p->Kind == TPropKind::Object)
                    Fail("Property " + MessageExcerpt(path) + " is an object; set its parts (" + MessageExcerpt(path) +
                             "." +
                             (p->ObjectClass->Props.empty() ? String("...") : p->ObjectClass->Props.front().Name) + ")",
                         part);
                TToken eq = FLex.Next();
                if (eq.Kind != TToken::Symbol || eq.Sym != '=') Fail("Expected '=' after " + MessageExcerpt(path), eq);
                TValue value = ReadValue();
                // Only a value set directly on a child component can wait for its siblings. Once
                // the walk has entered a nested object, target is no longer self and the value is
                // applied as usual.
                Apply(*target, *p, path, value, isChild && target == &self, siblings);
                return;
            }
            if (p->Kind != TPropKind::Object) Fail("Property " + MessageExcerpt(path) + " has no parts", after);
            FLex.Next();
            TPersistent* nested = nullptr;
            At(
                part.Line, part.Column, [&] { return "Cannot read " + MessageExcerpt(path); },
                [&] { nested = p->GetObject(*target); });
            if (!nested) Fail("Property " + MessageExcerpt(path) + " holds no object", part);
            // The object and its table move on together. The table is the one declared for the
            // property, so parts that a more derived object might add are not found.
            target = nested;
            cls = p->ObjectClass;
            part = ExpectIdent("a property name after '.'");
            path += "." + part.Text;
        }
    }

    [[noreturn]] static void WrongKind(const TPropInfo& p, const String& path, const TValue& v,
                                       const String& expected) {
        Fail(
            "Property " + MessageExcerpt(path) + " (" + p.TypeName + ") expects " + expected + ", found " + KindName(v),
            v.Line, v.Column);
    }

    // Both ends belong to the range, and the message states them so that the description can be
    // corrected without looking up the type.
    static void CheckRange(const TPropInfo& p, const String& path, const TValue& v, long long n) {
        if (n < p.Min || n > p.Max)
            Fail("Value " + IntToStr(n) + " is outside the range of " + MessageExcerpt(path) + " (" + p.TypeName +
                     ", " + IntToStr(p.Min) + ".." + IntToStr(p.Max) + ")",
                 v.Line, v.Column);
    }

    // Turns a value into the number that SetOrd takes, or fails at the value's own place. The
    // kinds that are not numbers are handled by Apply.
    long long Ordinal(const TPropInfo& p, const String& path, const TValue& v) {
        switch (p.Kind) {
            case TPropKind::Number: {
                if (v.Kind == TValue::Ident) {
                    // A named number is returned as the table gives it; the range test is for
                    // numbers written as digits.
                    for (const TIdentValue& id : p.Idents)
                        if (SameText(id.Name, v.Text)) return id.Value;
                    WrongKind(p, path, v, "a number");
                }
                if (v.Kind != TValue::Number) WrongKind(p, path, v, "a number");
                CheckRange(p, path, v, v.Num);
                return v.Num;
            }
            case TPropKind::Boolean:
                if (v.Kind == TValue::Ident && SameText(v.Text, "True")) return 1;
                if (v.Kind == TValue::Ident && SameText(v.Text, "False")) return 0;
                WrongKind(p, path, v, "True or False");
            case TPropKind::Enum: {
                if (v.Kind == TValue::Ident) {
                    const int ord = p.Enum->Find(v.Text);
                    if (ord < 0)
                        Fail(MessageExcerpt(v.Text) + " is not a value of " + p.TypeName + " (" + MessageExcerpt(path) +
                                 ")",
                             v.Line, v.Column);
                    return ord;
                }
                // An enum may also be given by its ordinal, as long as that lies inside the
                // property's range.
                if (v.Kind != TValue::Number) WrongKind(p, path, v, "a value of " + p.TypeName);
                CheckRange(p, path, v, v.Num);
                return v.Num;
            }
            case TPropKind::Color: {
                if (v.Kind == TValue::Ident) {
                    TColor c;
                    if (!IdentToColor(v.Text, c))
                        Fail(MessageExcerpt(v.Text) + " is not a colour (" + MessageExcerpt(path) + ")", v.Line,
                             v.Column);
                    return c;
                }
                if (v.Kind != TValue::Number) WrongKind(p, path, v, "a colour");
                // Hexadecimal colours are 32-bit patterns ($FFFFFFF0 is a system colour).
                if (v.Hex && v.Num > INT32_MAX) return static_cast<Longint>(static_cast<std::uint32_t>(v.Num));
                CheckRange(p, path, v, v.Num);
                return v.Num;
            }
            case TPropKind::Set: {
                if (v.Kind != TValue::Set) WrongKind(p, path, v, "a set of " + p.Enum->TypeName);
                // Bit n stands for ordinal n, so the values with ordinals 0 and 2 give 1 | 4 = 5.
                // Naming one twice changes nothing, and ordinals from 32 up have no bit.
                long long bits = 0;
                for (const TToken& item : v.Items) {
                    const int ord = p.Enum->Find(item.Text);
                    if (ord < 0 || ord >= 32)
                        Fail(MessageExcerpt(item.Text) + " is not a value of " + p.Enum->TypeName + " (" +
                                 MessageExcerpt(path) + ")",
                             item);
                    bits |= 1LL << ord;
                }
                return bits;
            }
            default: break;
        }
        WrongKind(p, path, v, "a value");
    }

    // Sets the value at once where it can, or files it for later: events, references, range parts
    // and deferred values each go to their own list, together with the place to report.
    void Apply(TPersistent& target, const TPropInfo& p, const String& path, const TValue& v, bool deferrable,
               std::vector<TDeferred>& siblings) {
        const auto what = [&path] { return "Cannot set " + MessageExcerpt(path); };
        switch (p.Kind) {
            case TPropKind::Text:
                if (v.Kind != TValue::Str) WrongKind(p, path, v, "a string");
                At(v.Line, v.Column, what, [&] { p.SetStr(target, v.Text); });
                return;
            case TPropKind::StringList: {
                if (v.Kind != TValue::List) WrongKind(p, path, v, "a list of strings");
                std::vector<String> items;
                items.reserve(v.Items.size());
                for (const TToken& t : v.Items) items.push_back(t.Text);
                At(v.Line, v.Column, what, [&] { p.SetList(target, items); });
                return;
            }
            case TPropKind::Event: {
                if (v.Kind != TValue::Ident) WrongKind(p, path, v, "a handler name");
                // Handlers are methods of the root, not of the component whose event is being set,
                // so the name is looked up in the root's class.
                const TMethodInfo* m = FRootClass->FindMethod(v.Text);
                if (!m)
                    Fail("Unknown handler " + MessageExcerpt(v.Text) + " (no published method of " + FRootClass->Name +
                             ")",
                         v.Line, v.Column);
                std::any handler;
                At(v.Line, v.Column, what, [&] { handler = m->Make(*FRoot); });
                // Tested now, while the place in the text is known; the event itself is set at the
                // end of Finish.
                if (!p.AcceptsHandler(handler))
                    Fail("Handler " + m->Name + " does not fit " + MessageExcerpt(path) + " (" + p.TypeName + ")",
                         v.Line, v.Column);
                FEvents.push_back(TPendingEvent{&target, &p, std::move(handler)});
                return;
            }
            case TPropKind::Component:
                // Names may refer to components further down: resolved once all exist.
                if (v.Kind != TValue::Ident) WrongKind(p, path, v, "a component name");
                FReferences.push_back(TPendingReference{&target, &p, path, v.Text, v.Line, v.Column});
                return;
            case TPropKind::Object: break;
            default: {
                const long long n = Ordinal(p, path, v);
                if (p.RangePart != TRangePart::None) {
                    // Ordinal has already checked the value against its own limits. If a
                    // description gives the same part twice, the later one replaces the earlier.
                    PendingRange(target).Of(p.RangePart) = TPendingRange::TPart{&p, n, path, v.Line, v.Column};
                    return;
                }
                // Where the value cannot be deferred, as on the root itself, it is set at once
                // below.
                if (p.AfterSiblings && deferrable) {
                    siblings.push_back(TDeferred{&target, &p, path, n, v.Line, v.Column});
                    return;
                }
                At(v.Line, v.Column, what, [&] { p.SetOrd(target, n); });
                return;
            }
        }
        Fail("Property " + MessageExcerpt(path) + " cannot take a value", v.Line, v.Column);
    }

    void ResolveReferences() {
        // Runs after the last object has been read, so a name may refer forwards or backwards.
        // "nil" clears the property, and the root can be named as well as the components it holds.
        for (const TPendingReference& r : FReferences) {
            TComponent* c = nullptr;
            if (!SameText(r.Name, "nil")) {
                c = SameText(r.Name, FRoot->Name()) ? FRoot : FRoot->FindComponent(r.Name);
                if (!c)
                    Fail("Unknown component " + MessageExcerpt(r.Name) + " for " + MessageExcerpt(r.Path), r.Line,
                         r.Column);
            }
            bool fits = true;
            At(
                r.Line, r.Column, [&] { return "Cannot set " + MessageExcerpt(r.Path); },
                [&] { fits = r.Prop->SetComponent(*r.Target, c); });
            // SetComponent reports a component of the wrong class by returning false, which
            // becomes an error that names the class the property needs.
            if (!fits)
                Fail(MessageExcerpt(r.Name) + " is a " + c->ClassName() + "; " + MessageExcerpt(r.Path) + " needs a " +
                         r.Prop->TypeName,
                     r.Line, r.Column);
        }
        FReferences.clear();
    }

    TPendingRange& PendingRange(TPersistent& target) {
        // The map holds places in FRanges and not pointers, because the vector may move its
        // elements as it grows. The vector keeps the order in which the objects were first met.
        auto [it, added] = FRangeIndex.try_emplace(&target, FRanges.size());
        if (added) FRanges.push_back(TPendingRange{&target, {}, {}, {}});
        return FRanges[it->second];
    }

    // Raising the minimum to the present maximum or past it takes the new maximum first;
    // any other change of the bounds takes the minimum first. Then the value, inside them.
    static void ApplyRange(TPendingRange& r) {
        auto set = [&r](const TPendingRange::TPart& part) {
            if (!part.Prop) return;
            At(
                part.Line, part.Column, [&] { return "Cannot set " + MessageExcerpt(part.Path); },
                [&] { part.Prop->SetOrd(*r.Target, part.Value); });
        };
        // Example with 0..100 in force: for 200..300, 200 >= 100 holds, so the maximum goes first;
        // a minimum of 200 would otherwise meet a maximum of 100. For 10..50 the minimum goes
        // first. If either bound is not in the description, the order is minimum, then maximum,
        // and the absent part is skipped.
        const bool maxFirst = r.Min.Prop && r.Max.Prop && r.Min.Value >= r.Max.Prop->GetOrd(*r.Target);
        if (maxFirst) set(r.Max);
        set(r.Min);
        if (!maxFirst) set(r.Max);
        set(r.Value);
    }

    // Ends the loading state (Loaded runs, the root first, then the components in the
    // order they were created) and only then binds the events, so that nothing a
    // component does while it settles reaches a handler. Ranges are applied first, in
    // the order their objects were read.
    void Finish() {
        for (TPendingRange& r : FRanges) ApplyRange(r);
        FRanges.clear();
        FRangeIndex.clear();
        if (FRootLoadingBegun) {
            // Cleared before the call, so that Abandon does not abort a loading state that
            // EndLoading has begun to end, even if it throws.
            FRootLoadingBegun = false;
            At(
                1, 1, [&] { return "Loading " + MessageExcerpt(FRoot->Name()) + " failed"; },
                [&] { FRoot->EndLoading(); });
        }
        for (TComponent* c : FCreated)
            if (c->Loading())
                At(
                    1, 1, [&] { return "Loading " + MessageExcerpt(c->Name()) + " failed"; }, [&] { c->EndLoading(); });
        for (TPendingEvent& e : FEvents) e.Prop->SetHandler(*e.Target, e.Handler);
        FEvents.clear();
    }

    TComponent* FRoot;
    const TClassInfo* FRootClass = nullptr;
    TLexer FLex;
    // In order of creation: Finish runs through it forwards, Abandon backwards. The pointers are
    // for undoing the read; after a successful one the components are left in place.
    std::vector<TComponent*> FCreated;
    std::vector<const TFieldInfo*> FFieldsSet;
    std::vector<TPendingEvent> FEvents;
    std::vector<TPendingReference> FReferences;
    std::vector<TPendingRange> FRanges;
    // Keyed by the object that holds the range, so the parts of a nested object are kept apart
    // from those of its component.
    std::unordered_map<const TPersistent*, size_t> FRangeIndex;
    // True while this reader still has to end or abort a loading state that it began on the root.
    bool FRootLoadingBegun = false;
};

// ---- Writer ------------------------------------------------------------------------------

String QuoteString(const String& s) {
    // Writes the form that ScanString reads: a line feed between a and b gives 'a'#10'b', and it's
    // gives 'it''s'. Bytes from 0x80 up go into the quotes unchanged, so UTF-8 text stays
    // readable.
    String out;
    bool inQuote = false;
    for (char ch : s) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7F) {
            if (inQuote) out += '\'';
            inQuote = false;
            out += "#" + IntToStr(u);
            continue;
        }
        if (!inQuote) out += '\'';
        inQuote = true;
        out += ch;
        if (ch == '\'') out += '\'';
    }
    if (inQuote) out += '\'';
    // An empty string still needs its two quotes, for instance as an item of a list, where nothing
    // at all would drop the item.
    if (out.empty()) out = "''";
    return out;
}

// Writes an object tree in the format that TReader reads, leaving out what equals a default or
// could not be resolved again. Run moves the text out, so an instance serves one write.
class TWriter {
public:
    explicit TWriter(TComponent& root) : FRoot(root) {}

    String Run() {
        WriteObject(FRoot, 0);
        return std::move(FOut);
    }

private:
    static String Indent(int level) { return String(static_cast<size_t>(level) * 2, ' '); }

    void WriteObject(TComponent& c, int level) {
        const TClassInfo* info = ClassInfoOf(c);
        if (!info) throw EWriteError("Class " + c.ClassName() + " is not registered for writing");
        // A component without a name gets the short header with just its class, which ReadObject
        // accepts as well.
        FOut += Indent(level) + "object " + (c.Name().empty() ? info->Name : c.Name() + ": " + info->Name) + "\n";
        // Two passes over the same table put the values before the events; the nested objects
        // follow after both.
        WriteProps(c, *info, "", level + 1, false);
        WriteProps(c, *info, "", level + 1, true);
        for (TComponent* child : Children(c, *info)) WriteObject(*child, level + 1);
        FOut += Indent(level) + "end\n";
    }

    std::vector<TComponent*> Children(TComponent& c, const TClassInfo& info) const {
        // A class with its own GetChildren settles the list alone, as the counterpart of
        // InsertChild in the reader.
        if (info.GetChildren) return info.GetChildren(c, FRoot);
        std::vector<TComponent*> out;
        // Only controls owned by the root are listed. A control that a composite made for itself
        // has another owner and is not written, since reading would create it twice.
        if (auto* win = dynamic_cast<TWinControl*>(&c))
            for (int i = 0; i < win->ControlCount(); ++i)
                if (win->Controls(i)->Owner() == &FRoot) out.push_back(win->Controls(i));
        if (&c == &FRoot) {
            // What the root owns that no windowed control holds: components without a place
            // on the screen, and controls without a parent.
            for (int i = 0; i < FRoot.ComponentCount(); ++i) {
                TComponent* owned = FRoot.Components(i);
                // Components with a parent are reached through that parent, so listing them here
                // would write them twice.
                if (!owned->ParentComponent()) out.push_back(owned);
            }
        }
        return out;
    }

    void WriteProps(TPersistent& o, const TClassInfo& info, const String& prefix, int level, bool events) {
        for (const TPropInfo& p : info.Props) {
            // Object properties pass in both passes, because their parts may include values as
            // well as events.
            if ((p.Kind == TPropKind::Event) != events && p.Kind != TPropKind::Object) continue;
            // Stored, where a property has it, can keep the value out of the description before it
            // is even fetched.
            if (p.Stored && !p.Stored(o)) continue;
            const String name = prefix + p.Name;
            switch (p.Kind) {
                case TPropKind::Object:
                    // The nested parts are written on the same level with a dotted prefix, so
                    // Height inside Font becomes Font.Height. A property that holds no object is
                    // skipped.
                    if (TPersistent* nested = p.GetObject(o))
                        WriteProps(*nested, *p.ObjectClass, name + ".", level, events);
                    break;
                case TPropKind::Event: {
                    auto [method, data] = p.GetHandler(o);
                    // Only a method of the root's class can be found again when reading.
                    const TClassInfo* rootClass = ClassInfoOf(FRoot);
                    // The handler must also be bound to the root itself; the same method bound to
                    // another object could not be restored from its name.
                    if (method.empty() || data != &FRoot || !rootClass || !rootClass->FindMethod(method)) break;
                    Line(level, name, method);
                    break;
                }
                case TPropKind::Component: {
                    // Only a component the root holds can be found again when reading.
                    const TComponent* c = p.GetComponent(o);
                    if (c && !c->Name().empty() && (c == &FRoot || c->Owner() == &FRoot)) Line(level, name, c->Name());
                    break;
                }
                case TPropKind::Text: {
                    String s = p.GetStr(o);
                    // Empty text is left out, so a reader leaves the property as the constructor
                    // set it.
                    if (!s.empty()) Line(level, name, QuoteString(s));
                    break;
                }
                case TPropKind::StringList: {
                    auto items = p.GetList(o);
                    if (items.empty()) break;
                    String text = "(";
                    // One item goes on each line, a level deeper than the property. The line
                    // breaks also keep neighbouring strings apart, which the lexer would otherwise
                    // join.
                    for (const String& item : items) text += "\n" + Indent(level + 1) + QuoteString(item);
                    Line(level, name, text + ")");
                    break;
                }
                default: {
                    const long long v = p.GetOrd(o);
                    // A property without a default is written whatever its value.
                    if (p.Default && *p.Default == v) break;
                    Line(level, name, OrdinalText(p, v));
                    break;
                }
            }
        }
    }

    static String OrdinalText(const TPropInfo& p, long long v) {
        switch (p.Kind) {
            case TPropKind::Boolean: return v ? "True" : "False";
            case TPropKind::Enum:
                // An ordinal without a name is written as a number, so that the value is not lost.
                if (v >= 0 && v < static_cast<long long>(p.Enum->Names.size())) return p.Enum->Names[size_t(v)];
                return IntToStr(v);
            case TPropKind::Color: return ColorToString(static_cast<TColor>(v));
            case TPropKind::Set: {
                String out = "[";
                for (size_t i = 0; i < p.Enum->Names.size() && i < 32; ++i) {
                    if (!(v & (1LL << i))) continue;
                    // Past the opening bracket the text is longer than one character, which means
                    // an item has been written and a comma is due. The value 5 gives the names of
                    // ordinals 0 and 2.
                    if (out.size() > 1) out += ", ";
                    out += p.Enum->Names[i];
                }
                return out + "]";
            }
            default:
                // The first name with this value is used, and plain digits when there is none.
                for (const TIdentValue& id : p.Idents)
                    if (id.Value == v) return id.Name;
                return IntToStr(v);
        }
    }

    void Line(int level, const String& name, const String& value) {
        FOut += Indent(level) + name + " = " + value + "\n";
    }

    TComponent& FRoot;
    String FOut;
};

}  // namespace

// Reads a description into an object that the caller supplies and keeps. When the read fails, the
// components it created are freed and the error is passed on; values already set on the root
// itself are not put back.
void ReadComponent(TComponent* root, std::string_view text) {
    if (!root) throw EReadError("No object to read into", 1, 1);
    TReader reader(root, text);
    try {
        reader.Run();
    } catch (...) {
        // Must run before the exception leaves, while the reader still knows what it created.
        reader.Abandon();
        throw;
    }
}

// Throws EWriteError for a null root, and also when an object in the tree has no class entry; no
// partial text is returned then.
String WriteComponent(TComponent* root) {
    if (!root) throw EWriteError("No object to write");
    return TWriter(*root).Run();
}

}  // namespace vcl
