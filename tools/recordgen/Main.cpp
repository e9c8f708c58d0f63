/*
 * Runs the record generator over one source file and writes the generated code over that file, or
 * to the one named by `-o`.
 */
#include <cstdio>
#include <fstream>
#include <string>

#include <CLI/CLI.hpp>

#include "base/Errors.h"
#include "serialization/generator/DataSerializeGenerateAttribute.h"

int main(int argc, char** argv) {
    std::string source;
    std::string output;
    bool isFastMode = false;
    CLI::App options("Writes the record operations of a C++ source from its marked fields.", "hexfront-recordgen");
    options.add_option("source", source, "The source file")->required();
    options.add_option("-o,--output", output, "Where to write the result (default: over the source)");
    options.add_flag("--fast", isFastMode, "Pass over a file whose first type has no base list");

    try {
        options.parse(argc, argv);
        const std::string code = Quarn::DataSerializeGenerateAttribute::GenerateCode(source, isFastMode);
        if (code.empty()) {
            std::printf("%s holds no record type\n", source.c_str());
            return 0;
        }
        const std::string& target = output.empty() ? source : output;
        // The file is opened only now, when the code is complete, since it may be the very source
        // that was read. The flush makes a late write error show in the stream's state before the
        // stream is gone.
        if (!(std::ofstream(target) << code << std::flush)) {
            throw Quarn::IOError("cannot write " + target);
        }
        return 0;
    } catch (const CLI::Success& help) {
        return options.exit(help);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hexfront-recordgen: %s\n", error.what());
        return 1;
    }
}
