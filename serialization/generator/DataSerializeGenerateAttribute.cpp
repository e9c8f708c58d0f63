#include "serialization/generator/DataSerializeGenerateAttribute.h"

#include <fstream>
#include <regex>
#include <vector>

#include <fmt/core.h>

#include "base/Errors.h"
#include "base/text/ReplaceAll.h"

namespace Quarn {

namespace {

struct FieldData {
    std::string Key;
    std::string Name;
    std::string ReplaceName;
    /// What follows "Push" and "Read" in the operations' names.
    std::string ParsingTypeLabel;
    std::string FieldType;
};

/// The field's argument on the side with the mark `own`.
std::string ArgumentOf(const FieldData& field, std::string_view own, std::string_view other) {
    if (field.ReplaceName.empty() || field.ReplaceName.starts_with(other)) {
        return field.Name;
    }
    std::string argument = field.ReplaceName;
    ReplaceAll(argument, own, "");
    ReplaceAll(argument, "$t", field.FieldType);
    ReplaceAll(argument, "$", field.Name);
    return argument;
}

/// Copies one source file line by line, replacing the bodies of the record operations.
class Rewriter {
public:
    explicit Rewriter(const std::string& path) : mPath(path), mFile(path) {
        if (!mFile) {
            throw IOError("cannot read " + path);
        }
    }

    std::string Run(bool isFastMode) {
        bool hasRecordType = false;
        while (NextLine()) {
            if (!mFields.empty() && Matches(mOperation)) {
                RewriteOperation();
                continue;
            }
            Emit(mLine);
            if (mIsCollecting) {
                CollectField();
            } else if (Matches(mDerivedType)) {
                mFields.clear();
                mIsCollecting = true;
                hasRecordType = true;
            } else if (isFastMode && !hasRecordType && Matches(mAnyType)) {
                break;
            }
        }
        return hasRecordType ? mOutput : std::string();
    }

private:
    bool NextLine() {
        ++mLineNumber;
        if (!std::getline(mFile, mLine)) {
            return false;
        }
        mLine.erase(mLine.find_last_not_of('\r') + 1);
        return true;
    }

    bool Matches(const std::regex& pattern) { return std::regex_search(mLine, mMatch, pattern); }
    void Emit(const std::string& line) { mOutput += line + '\n'; }

    [[noreturn]] void Fail(int lineNumber, std::string_view text) const {
        throw FormatError(fmt::format("{}:{}: {}", mPath, lineNumber, text));
    }

    void CollectField() {
        if (!Matches(mMarkStart)) {
            return;
        }
        if (!Matches(mMark)) {
            Fail(mLineNumber, "cannot read the mark's arguments");
        }
        FieldData field{.Key = mMatch[1], .ReplaceName = mMatch[3], .ParsingTypeLabel = mMatch[2]};
        if (!NextLine()) {
            return;
        }
        Emit(mLine);
        if (Matches(mDeclaration)) {
            field.FieldType = mMatch[1];
            field.Name = mMatch[2];
            mFields.push_back(std::move(field));
        }
    }

    void RewriteOperation() {
        const std::string indent = mMatch[1];
        const bool isWriter = mMatch[2] == "SerializeDataFields";
        const bool isBodyEmpty = mLine.ends_with('}');

        Emit(isBodyEmpty ? mLine.substr(0, mLine.size() - 1) : mLine);
        if (!isBodyEmpty) {
            SkipBody(indent);
        }
        if (isWriter) {
            EmitWriter(indent);
        } else {
            EmitReader(indent);
        }
        Emit(indent + "}");
        mIsCollecting = false;
    }

    void SkipBody(const std::string& indent) {
        const int headerLine = mLineNumber;
        // A line that stands no deeper than the header, other than its closing brace, is no longer part of the body.
        while (NextLine() && (mLine.find_first_not_of(" \t") > indent.size() || mLine.starts_with('#'))) {
        }
        if (!mFile || mLine != indent + "}") {
            Fail(headerLine, "the operation's body is never closed");
        }
    }

    void EmitWriter(const std::string& indent) {
        for (const FieldData& field : mFields) {
            Emit(fmt::format("{}    serializer.Push{}({}, {});", indent, field.ParsingTypeLabel, field.Key,
                             ArgumentOf(field, "$w", "$r")));
        }
    }

    void EmitReader(const std::string& indent) {
        Emit(indent + "    switch (key) {");
        for (const FieldData& field : mFields) {
            Emit(fmt::format("{}        case {}: serializer.Read{}({}); break;", indent, field.Key,
                             field.ParsingTypeLabel, ArgumentOf(field, "$r", "$w")));
        }
        Emit(indent + "    }");
    }

    const std::regex mAnyType{R"(^\s*(?:struct|class)\s+\w+[^;]*$)"};
    const std::regex mDerivedType{R"(^\s*(?:struct|class)\s+\w+\s*(?:final\s*)?:)"};
    const std::regex mMarkStart{R"(^\s*DataSerializeGenerate\()"};
    const std::regex mMark{
        R"re(\((\d+)(?:,\s*(?:\{\}|(?:\w+::)*EDataSerializeGenerateType::(?:None|(Data|Script|Object))))?)re"
        R"re((?:,\s*"(.*)")?\);)re"};
    const std::regex mDeclaration{R"(^\s*(\w[^=(;]*[\w>*])\s+(\w+)\s*(?:=.*|\{.*\})?;)"};
    const std::regex mOperation{R"(^(\s*)void\s+(?:\w+::)*(SerializeDataFields|DeserializeDataField)\(.*\{\}?$)"};

    std::string mPath;
    std::ifstream mFile;
    std::string mLine;
    int mLineNumber = 0;
    std::smatch mMatch;

    /// A type's fields stay until the next type begins, which only counts once an operation has used them.
    std::vector<FieldData> mFields;
    bool mIsCollecting = false;
    std::string mOutput;
};

} // namespace

std::string DataSerializeGenerateAttribute::GenerateCode(const std::string& filePath, bool isFastMode) {
    return Rewriter(filePath).Run(isFastMode);
}

} // namespace Quarn
