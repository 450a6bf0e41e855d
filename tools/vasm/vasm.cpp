/*
 * Assembles script source in two passes. Parse reads the source line by line: it handles the
 * top-level declarations, gives every api and func a slot, and collects each func's locals and
 * body lines. Assemble then encodes each body, resolving variables and function names against the
 * whole file, so anything may be used before it is declared. Label jumps are patched at the end of
 * each function, and line offsets and variable names are recorded for the debug files. Any error
 * is thrown as a Failure and caught in VasmAssemble, which prefixes it with line_.
 */
#include "tools/vasm/vasm.h"

#include "plugins/script/vopcodes.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>

namespace {

// Thrown from any depth; it is caught only in VasmAssemble.
struct Failure {
    std::string text;
};

[[noreturn]] void Fail(const std::string& text) { throw Failure{text}; }

// ---- tokens ----

std::vector<std::string> Tokenize(const std::string& line)
{
    // Blanks and commas both separate tokens, and ';' ends the line outside quotes. Parentheses
    // become tokens of their own. A quoted text becomes one token that keeps its opening '"' and
    // drops the closing one, with \n and \t decoded and any other escaped character kept as
    // itself. For example, `const long 5 ; x` gives const, long and 5.
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ';') break;
        if (c == ' ' || c == '\t' || c == '\r' || c == ',') {
            ++i;
        } else if (c == '(' || c == ')') {
            tokens.emplace_back(1, c);
            ++i;
        } else if (c == '"') {
            std::string text = "\"";
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    char e = line[++i];
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    text += line[i];
                }
                ++i;
            }
            if (i >= line.size()) Fail("unterminated text");
            ++i;
            tokens.push_back(text);
        } else {
            size_t start = i;
            while (i < line.size() && !std::strchr(" \t\r,();\"", line[i])) ++i;
            tokens.push_back(line.substr(start, i - start));
        }
    }
    return tokens;
}

long long Integer(const std::string& t)
{
    errno = 0;
    char* end = nullptr;
    // Base 0 also accepts hex with a 0x prefix and octal with a leading 0, so "010" reads as 8;
    // errno catches values outside long long.
    long long v = std::strtoll(t.c_str(), &end, 0);
    // A non-null *end rejects trailing characters such as the "abc" in "12abc".
    if (t.empty() || *end || errno) Fail("bad number '" + t + "'");
    return v;
}

double Real(const std::string& t)
{
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (t.empty() || *end) Fail("bad number '" + t + "'");
    return v;
}

int TypeCode(const std::string& t)
{
    // Codes 5 (void) and 6 (any) are valid here, for return and parameter types, but VarTable
    // refuses them for variables.
    static const std::map<std::string, int> kTypes = {{"long", 0},  {"float", 1},  {"string", 2},
                                                      {"date", 3},  {"char", 4},   {"void", 5},
                                                      {"any", 6},   {"binary", 7}, {"resource", 8}};
    auto it = kTypes.find(t);
    if (it != kTypes.end()) return it->second;
    // A bare number from 0 to 255 also names a type.
    long long v = Integer(t);
    if (v < 0 || v > 255) Fail("bad type '" + t + "'");
    return static_cast<int>(v);
}

// "name" or "name[N]".
std::pair<std::string, int> NameAndLength(const std::string& t)
{
    size_t open = t.find('[');
    if (open == std::string::npos) return {t, 1};
    if (t.back() != ']') Fail("bad array '" + t + "'");
    // For "buf[16]", open is 3 and size is 7, so the substring starts at 4 with length 2, giving
    // "16" and the result {"buf", 16}.
    long long n = Integer(t.substr(open + 1, t.size() - open - 2));
    // The upper bound keeps the length within the int16_t stored in the debug names.
    if (n < 1 || n > 32767) Fail("bad array length '" + t + "'");
    return {t.substr(0, open), static_cast<int>(n)};
}

// ---- variables ----

struct Var {
    int type;
    int scope;  // 1 local, 0 global
    // The position within the block of its own type for its table, counted in elements.
    int index;
    int length;
};

// One table per scope. order keeps declaration order for the debug names, and count[type] is the
// next free index of each type code.
struct VarTable {
    std::map<std::string, Var> names;
    std::vector<std::string> order;
    int count[9] = {};
    void Add(const std::string& name, int type, int scope, int length)
    {
        if (type < 0 || type > 8 || type == 5 || type == 6) Fail("variables cannot have type " + std::to_string(type));
        if (names.count(name)) Fail("'" + name + "' declared twice");
        // Arrays take length indices, so `long a`, `long b[4]` and `long c` get indices 0, 1 and
        // 5.
        names[name] = {type, scope, count[type], length};
        order.push_back(name);
        count[type] += length;
        if (count[type] > 32767) Fail("too many variables of one type");
    }
    std::vector<VasmDecl> Decls() const
    {
        std::vector<VasmDecl> decls;
        // Only the storable types with a non-zero count are emitted, in ascending type order.
        for (int t : {0, 1, 2, 3, 4, 7, 8}) {
            if (count[t]) decls.push_back({static_cast<uint8_t>(t), static_cast<uint16_t>(count[t])});
        }
        return decls;
    }
    void Names(std::vector<VasmVarName>& out) const
    {
        for (const std::string& n : order) {
            const Var& v = names.at(n);
            out.push_back({static_cast<uint8_t>(v.type), static_cast<uint8_t>(v.scope), static_cast<int16_t>(v.index),
                           static_cast<int16_t>(v.length), n});
        }
    }
};

// ---- instructions ----

// An instruction form: a row of the opcode list, and for the element read and the
// store the forms made by suffixes: "x" selects the element-offset mode ('I'), and
// "storeelem" the subscript store (prefix 'U').
struct Form {
    const VOpcodeInfo* op = nullptr;
    bool offset = false;
    bool subscript = false;
};

std::optional<Form> FindForm(std::string word)
{
    Form form;
    // An exact mnemonic wins, so a real opcode whose name ends in "x" or "elem" is never split.
    if ((form.op = VOpcodeByMnemonic(word))) return form;
    // The size check keeps a lone "x" from being stripped to an empty word.
    if (word.size() > 1 && word.back() == 'x') {
        word.pop_back();
        form.offset = true;
    }
    const std::string elem = "elem";
    // For "storeelemx", the x is stripped first, then "elem" is removed and the base is looked up,
    // so both offset and subscript are set.
    if (word.size() > elem.size() && word.compare(word.size() - elem.size(), elem.size(), elem) == 0) {
        const VOpcodeInfo* base = VOpcodeByMnemonic(word.substr(0, word.size() - elem.size()));
        if (base && base->operands == VOperands::Store) {
            form.op = base;
            form.subscript = true;
            return form;
        }
    }
    // Only a word that lost its "x" reaches this point, and only the element-read and store rows
    // take the offset mode.
    const VOpcodeInfo* base = form.offset ? VOpcodeByMnemonic(word) : nullptr;
    if (base && (base->operands == VOperands::ElemRead || base->operands == VOperands::Store)) {
        form.op = base;
        return form;
    }
    return std::nullopt;
}

struct SourceLine {
    int number;
    std::vector<std::string> tokens;
};

struct FunctionSource {
    int record;  // position in image.functions
    VarTable locals;
    std::vector<SourceLine> body;
};

class Assembler {
public:
    Assembler(VasmResult& result) : r_(result) {}

    // The loop runs while pos <= size, so a last line without a '\n' is still read; lines are
    // numbered from 1.
    void Parse(const std::string& source, const std::string& moduleName)
    {
        r_.image.name = moduleName;
        bool namedByStatement = false;
        FunctionSource* open = nullptr;
        int number = 0;
        size_t pos = 0;
        while (pos <= source.size()) {
            size_t end = source.find('\n', pos);
            if (end == std::string::npos) end = source.size();
            std::string line = source.substr(pos, end - pos);
            pos = end + 1;
            line_ = ++number;
            std::vector<std::string> t = Tokenize(line);
            if (t.empty()) continue;
            const std::string& word = t[0];
            // Inside a function only end and local are special; every other line is kept as a body
            // line for Code.
            if (open) {
                if (word == "end") {
                    Need(t, 1);
                    open = nullptr;
                } else if (word == "local") {
                    Need(t, 3);
                    auto [name, length] = NameAndLength(t[2]);
                    open->locals.Add(name, TypeCode(t[1]), 1, length);
                } else {
                    open->body.push_back({number, t});
                }
                continue;
            }
            if (word == "module") {
                Need(t, 2);
                if (t[1].size() > 23) Fail("module name longer than 23 bytes");
                r_.image.name = t[1];
                namedByStatement = true;
            } else if (word == "import") {
                Need(t, 2);
                if (t[1].size() > 19) Fail("import name longer than 19 bytes");
                // Imports are numbered from 1 in declaration order.
                r_.image.imports.push_back({static_cast<uint16_t>(r_.image.imports.size() + 1), t[1]});
            } else if (word == "global") {
                Need(t, 3);
                auto [name, length] = NameAndLength(t[2]);
                globals_.Add(name, TypeCode(t[1]), 0, length);
            } else if (word == "api" || word == "func") {
                // An api returns nullptr and so opens no body; a func collects lines until its
                // end.
                open = Header(t, word == "api");
            } else {
                Fail("unknown declaration '" + word + "'");
            }
        }
        if (open) Fail("function without end");
        // Global declarations are fixed only after the whole file is read, so a global may be
        // declared below the functions that use it.
        r_.image.globals = globals_.Decls();
        // Without a module statement the module takes the output file's name: the
        // error names that file and has no source line.
        if (!namedByStatement && r_.image.name.size() > 23) {
            line_ = 0;
            Fail("the output file name '" + r_.image.name +
                 "' is the module's name and is longer than 23 bytes; name the module with a 'module' statement");
        }
    }

    void Assemble()
    {
        // Runs after Parse, so every slot and every global is already known when a body is
        // encoded.
        for (FunctionSource& fs : sources_) {
            VasmFunction& f = r_.image.functions[static_cast<size_t>(fs.record)];
            f.locals = fs.locals.Decls();
            Code(fs, f);
            VasmFunctionVars vars{f.slot, {}};
            fs.locals.Names(vars.names);
            // Each function's variable record lists its own locals first, then all the globals.
            globals_.Names(vars.names);
            r_.debug.vars.push_back(vars);
        }
    }

private:
    void Need(const std::vector<std::string>& t, size_t n)
    {
        // n counts the leading word, so the message reports n - 1 operands.
        if (t.size() != n) Fail("'" + t[0] + "' takes " + std::to_string(n - 1) + " operand(s)");
    }

    // "api NAME RET (TYPE, ...)" or "func NAME RET (TYPE NAME, ...)".
    FunctionSource* Header(const std::vector<std::string>& t, bool api)
    {
        // "func add long (long a, long b)" gives 9 tokens. The loop reads type and name pairs at
        // positions 4–5 and 6–7, which gives params {0, 0} and the locals a = 0 and b = 1.
        if (t.size() < 5 || t[3] != "(" || t.back() != ")") Fail("expected '" + t[0] + " NAME TYPE ( PARAMETERS )'");
        VasmFunction f;
        // The slot is the position in image.functions, and api entries take slots as well.
        f.slot = static_cast<uint16_t>(r_.image.functions.size());
        f.name = t[1];
        if (f.name.size() > 31) Fail("function name longer than 31 bytes");
        // slots_ holds both api and func names, so a name cannot be declared twice across the two
        // kinds.
        if (slots_.count(f.name)) Fail("function '" + f.name + "' declared twice");
        f.kind = api ? 1 : 0;
        f.returnType = static_cast<uint8_t>(TypeCode(t[2]));
        FunctionSource fs;
        fs.record = static_cast<int>(r_.image.functions.size());
        for (size_t i = 4; i + 1 < t.size(); ++i) {
            int type = TypeCode(t[i]);
            f.params.push_back(static_cast<uint8_t>(type));
            if (!api) {
                // In a func, each type must be followed by a name before the ")".
                if (i + 2 >= t.size()) Fail("parameter without a name");
                ++i;
                // A void or any parameter gets no local (the call refuses it).
                if (type != 5 && type != 6) fs.locals.Add(t[i], type, 1, 1);
            }
        }
        slots_[f.name] = f.slot;
        r_.image.functions.push_back(f);
        if (api) return nullptr;
        sources_.push_back(std::move(fs));
        // The pointer is used only until the matching end; no other header is parsed while a
        // function is open, since lines inside one never reach Header.
        return &sources_.back();
    }

    int Slot(const std::string& name)
    {
        auto it = slots_.find(name);
        if (it != slots_.end()) return it->second;
        long long v = Integer(name);
        // A name that is not a declared function must be a raw slot number from 0 to 65535.
        if (v < 0 || v > 65535) Fail("bad slot '" + name + "'");
        return static_cast<int>(v);
    }

    // NAME, or the raw forms local:TYPE:INDEX and global:TYPE:INDEX.
    void VarOperand(const FunctionSource& fs, const std::string& name, std::vector<uint8_t>& code)
    {
        // The raw forms skip the declaration tables entirely, so their type and index are written
        // as given.
        Var v{};
        size_t colon = name.find(':');
        if (colon != std::string::npos) {
            size_t second = name.find(':', colon + 1);
            if (second == std::string::npos) Fail("bad variable '" + name + "'");
            std::string scope = name.substr(0, colon);
            if (scope != "local" && scope != "global") Fail("bad variable '" + name + "'");
            v.scope = scope == "local" ? 1 : 0;
            v.type = TypeCode(name.substr(colon + 1, second - colon - 1));
            long long index = Integer(name.substr(second + 1));
            if (index < 0 || index > 65535) Fail("bad variable index '" + name + "'");
            v.index = static_cast<int>(index);
        } else if (fs.locals.names.count(name)) {
            // Locals are searched before globals, so a local hides a global of the same name.
            v = fs.locals.names.at(name);
        } else if (globals_.names.count(name)) {
            v = globals_.names.at(name);
        } else {
            Fail("unknown variable '" + name + "'");
        }
        // The encoding is three bytes: the type in the low 6 bits with the scope in bit 6, then
        // the index low byte first. A local long at index 5 gives 64, 5, 0.
        code.push_back(static_cast<uint8_t>((v.type & 0x3F) | (v.scope << 6)));
        code.push_back(static_cast<uint8_t>(v.index & 0xFF));
        code.push_back(static_cast<uint8_t>(v.index >> 8));
    }

    // Little-endian, the low byte first.
    static void Put16(std::vector<uint8_t>& code, uint32_t v)
    {
        code.push_back(static_cast<uint8_t>(v));
        code.push_back(static_cast<uint8_t>(v >> 8));
    }
    static void Put32(std::vector<uint8_t>& code, uint32_t v)
    {
        Put16(code, v);
        Put16(code, v >> 16);
    }
    // The double's raw bit pattern is copied with memcpy and written low word first.
    static void Put64(std::vector<uint8_t>& code, double d)
    {
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        Put32(code, static_cast<uint32_t>(bits));
        Put32(code, static_cast<uint32_t>(bits >> 32));
    }

    struct Fixup {
        // The offset of the two-byte placeholder that the patch overwrites.
        size_t at;
        std::string label;
        bool unsignedDistance;
        int line;
    };

    // A jump distance: a label (fixed up at the end) or a number written as it is.
    static void Distance(const std::string& target, bool unsignedDistance, std::vector<uint8_t>& code,
                         std::vector<Fixup>& fixups, int line)
    {
        // A leading digit or sign means a literal distance; anything else is taken as a label.
        // Jump distances are signed and JumpIf distances unsigned.
        if (!target.empty() && (std::isdigit(static_cast<unsigned char>(target[0])) || target[0] == '-' || target[0] == '+')) {
            long long distance = Integer(target);
            if (unsignedDistance ? (distance < 0 || distance > 65535) : (distance < -32768 || distance > 32767)) {
                Fail("distance " + target + " out of range");
            }
            Put16(code, static_cast<uint32_t>(distance));
            return;
        }
        fixups.push_back({code.size(), target, unsignedDistance, line});
        Put16(code, 0);
    }

    // Records the code offset of a source line for the ".lin" file.
    void AddLine(const VasmFunction& f, int number)
    {
        // Offsets beyond 32767 get no .lin entry.
        if (f.code.size() <= 32767) {
            r_.debug.lines.push_back({f.slot, static_cast<uint16_t>(f.code.size()), static_cast<uint16_t>(number)});
        }
    }

    void Code(FunctionSource& fs, VasmFunction& f)
    {
        std::map<std::string, size_t> labels;
        std::vector<Fixup> fixups;
        std::vector<uint8_t>& code = f.code;
        for (const SourceLine& sl : fs.body) {
            line_ = sl.number;
            std::vector<std::string> t = sl.tokens;
            // Several labels may precede one instruction. Each takes the offset of the next byte
            // emitted; the size check keeps a lone ":" from being read as a label.
            while (!t.empty() && t[0].size() > 1 && t[0].back() == ':') {
                std::string label = t[0].substr(0, t[0].size() - 1);
                if (labels.count(label)) Fail("label '" + label + "' defined twice");
                labels[label] = code.size();
                t.erase(t.begin());
            }
            if (t.empty()) continue;
            if (t[0] == "byte") {
                if (t.size() < 2) Fail("'byte' needs at least one value");
                AddLine(f, sl.number);
                // Each value keeps only its low 8 bits.
                for (size_t i = 1; i < t.size(); ++i) code.push_back(static_cast<uint8_t>(Integer(t[i])));
                continue;
            }
            std::optional<Form> form = FindForm(t[0]);
            if (!form) Fail("unknown instruction '" + t[0] + "'");
            const VOperands kind = form->op->operands;
            AddLine(f, sl.number);
            // The count includes the mnemonic: 1 for no operands, 3 for a type and a constant, 2
            // otherwise. FuncRef may also take an optional third token.
            size_t operands = kind == VOperands::None ? 1 : kind == VOperands::Const ? 3 : 2;
            if (kind == VOperands::FuncRef && t.size() == 3) operands = 3;
            Need(t, operands);
            code.push_back(form->op->byte);
            switch (kind) {
            case VOperands::None: break;
            case VOperands::Jump: Distance(t[1], false, code, fixups, sl.number); break;
            case VOperands::JumpIf:
                // JumpIf puts a zero byte between the opcode and the distance.
                code.push_back(0);
                Distance(t[1], true, code, fixups, sl.number);
                break;
            case VOperands::Slot: Put16(code, static_cast<uint32_t>(Slot(t[1]))); break;
            case VOperands::Spawn:
                code.push_back('b');
                code.push_back(0);
                Put16(code, static_cast<uint32_t>(Slot(t[1])));
                break;
            case VOperands::Var: VarOperand(fs, t[1], code); break;
            case VOperands::ElemRead:
            case VOperands::Store:
                // A subscript store gets the 'U' prefix byte, and then every element form gets its
                // mode byte: 'I' for the offset mode, 0 otherwise.
                if (form->subscript) code.push_back('U');
                code.push_back(form->offset ? 'I' : 0);
                VarOperand(fs, t[1], code);
                break;
            case VOperands::Type: code.push_back(static_cast<uint8_t>(TypeCode(t[1]))); break;
            case VOperands::Const: {
                int type = TypeCode(t[1]);
                code.push_back(static_cast<uint8_t>(type));
                // Long and date take 32 bits, float 64 and char one byte; the other types have no
                // constant form.
                if (type == 0 || type == 3) Put32(code, static_cast<uint32_t>(Integer(t[2])));
                else if (type == 1) Put64(code, Real(t[2]));
                else if (type == 4) code.push_back(static_cast<uint8_t>(Integer(t[2])));
                else Fail("'const' takes long, float, date or char");
                break;
            }
            case VOperands::U32: Put32(code, static_cast<uint32_t>(Integer(t[1]))); break;
            case VOperands::F64: Put64(code, Real(t[1])); break;
            case VOperands::U8:
            case VOperands::S8: code.push_back(static_cast<uint8_t>(Integer(t[1]))); break;
            case VOperands::Text:
                if (t[1].empty() || t[1][0] != '"') Fail("'" + t[0] + "' takes a quoted text");
                // The opening quote is dropped and the text is ended with a 0 byte; escapes were
                // already decoded by Tokenize.
                code.insert(code.end(), t[1].begin() + 1, t[1].end());
                code.push_back(0);
                break;
            case VOperands::FuncRef:
                Put16(code, static_cast<uint32_t>(Slot(t[1])));
                // The second value defaults to 0 when the third token is absent.
                Put16(code, static_cast<uint32_t>(t.size() == 3 ? Integer(t[2]) : 0));
                break;
            }
        }
        for (const Fixup& fx : fixups) {
            // Sets line_ to the jump's own line, so an unknown label is reported where it is used.
            line_ = fx.line;
            auto it = labels.find(fx.label);
            if (it == labels.end()) Fail("unknown label '" + fx.label + "'");
            // The distance runs from the placeholder, not from the opcode. A placeholder at 10
            // with its label at 3 gives -7, written as 0xF9 0xFF. An unsigned JumpIf refuses any
            // backward label.
            long long distance = static_cast<long long>(it->second) - static_cast<long long>(fx.at);
            if (fx.unsignedDistance ? (distance < 0 || distance > 65535) : (distance < -32768 || distance > 32767)) {
                Fail("jump to '" + fx.label + "' too far");
            }
            code[fx.at] = static_cast<uint8_t>(distance);
            code[fx.at + 1] = static_cast<uint8_t>(distance >> 8);
        }
    }

public:
    // Public so that VasmAssemble can prefix errors with it; 0 means no line applies.
    int line_ = 0;

private:
    // The caller's result, filled in place by both passes.
    VasmResult& r_;
    VarTable globals_;
    // Function names mapped to slots, for both api and func.
    std::map<std::string, int> slots_;
    // Only func entries have a source here, each pointing at its image.functions entry through
    // record.
    std::vector<FunctionSource> sources_;
};

}  // namespace

VasmResult VasmAssemble(const std::string& source, const std::string& moduleName, const std::string& sourceName)
{
    VasmResult result;
    result.debug.sourceName = sourceName;
    Assembler assembler(result);
    try {
        // Parse must complete first, because Assemble needs every slot and every global.
        assembler.Parse(source, moduleName);
        assembler.Assemble();
        result.ok = true;
    } catch (const Failure& f) {
        // A Failure thrown after Parse keeps the line_ of the body or jump line being encoded.
        result.error = assembler.line_ > 0 ? "line " + std::to_string(assembler.line_) + ": " + f.text : f.text;
    }
    return result;
}

VasmFiles VasmBuild(const std::string& source, const std::string& moduleName, const std::string& sourceName)
{
    VasmFiles files;
    VasmResult r = VasmAssemble(source, moduleName, sourceName);
    files.ok = r.ok;
    files.error = r.error;
    // On failure only ok and error are filled; the byte strings stay empty.
    if (!r.ok) return files;
    // The image name comes from the module statement when there is one, otherwise from the
    // caller's name; main uses it to name the debug files.
    files.moduleName = r.image.name;
    files.module = VasmWriteModule(r.image);
    files.lin = VasmWriteLin(r.debug);
    files.var = VasmWriteVar(r.debug);
    return files;
}
