#include "document/DocumentExtension.h"

#include <vector>

#include "plot/Plotter.h"
#include "util/LittleEndian.h"
#include "util/TextEncoding.h"
#include "util/Utilities.h"

namespace curvix {

namespace {

constexpr std::size_t kRecordHeaderSize = 6; // tag u16, length u32

void WriteRecordHeader(std::uint16_t tag, std::uint32_t length, ByteWriter& stream) {
    std::string header;
    AppendU16(header, tag);
    AppendU32(header, length);
    stream.Write(header.data(), header.size());
}

std::string ParameterRecord(const std::vector<Parameter>& parameters) {
    ByteWriter record;
    WriteInt32(static_cast<std::int32_t>(parameters.size()), record);
    for (const Parameter& parameter : parameters) {
        WriteString(Utf8ToDocumentText(parameter.name), record);
        for (long double real : {parameter.value, parameter.minimum, parameter.maximum,
                                 parameter.step, parameter.speed})
            WriteReal(real, record);
    }
    return record.Bytes();
}

// All or nothing: false when the record is short, holds a negative count or has bytes left over.
bool ReadParameterRecord(std::string_view bytes, std::vector<Parameter>& parameters) {
    ByteReader record(bytes);
    const std::int32_t count = ReadInt32(record);
    if (record.Failed() || count < 0)
        return false;
    std::vector<Parameter> read;
    for (std::int32_t i = 0; i < count && !record.Failed(); ++i) {
        Parameter& parameter = read.emplace_back();
        parameter.name = DocumentTextToUtf8(ReadString(record));
        for (long double* real : {&parameter.value, &parameter.minimum, &parameter.maximum,
                                  &parameter.step, &parameter.speed})
            *real = ReadReal(record);
    }
    if (record.Failed() || record.Remaining() != 0)
        return false;
    parameters = std::move(read);
    return true;
}

} // namespace

std::string ExtensionBytes(const Plotter& plotter) {
    const std::vector<Parameter> parameters =
        plotter.parameters.InUse({plotter.functions->begin(), plotter.functions->end()});
    if (parameters.empty() && plotter.otherExtensionRecords.empty())
        return {};
    ByteWriter extension;
    extension.Write(kExtensionMagic.data(), kExtensionMagic.size());
    if (!parameters.empty()) {
        const std::string record = ParameterRecord(parameters);
        WriteRecordHeader(static_cast<std::uint16_t>(ExtensionTag::Parameters),
                          static_cast<std::uint32_t>(record.size()), extension);
        extension.Write(record.data(), record.size());
    }
    extension.Write(plotter.otherExtensionRecords.data(), plotter.otherExtensionRecords.size());
    return extension.Bytes();
}

ExtensionOutcome ParseExtension(std::string_view tail, ExtensionData& data) {
    if (tail.substr(0, kExtensionMagic.size()) != kExtensionMagic)
        return ExtensionOutcome::Absent;

    ExtensionData read;
    std::string_view rest = tail.substr(kExtensionMagic.size());
    while (!rest.empty()) {
        if (rest.size() < kRecordHeaderSize)
            return ExtensionOutcome::Damaged;
        const std::uint16_t tag = ReadU16At(rest, 0);
        const std::uint32_t length = ReadU32At(rest, 2);
        if (length > rest.size() - kRecordHeaderSize)
            return ExtensionOutcome::Damaged;
        const std::string_view body = rest.substr(kRecordHeaderSize, length);
        if (tag == static_cast<std::uint16_t>(ExtensionTag::Parameters)) {
            std::vector<Parameter> parameters;
            if (!ReadParameterRecord(body, parameters))
                return ExtensionOutcome::Damaged;
            read.parameters.insert(read.parameters.end(), parameters.begin(), parameters.end());
        } else {
            read.otherRecords.append(rest.substr(0, kRecordHeaderSize + length));
        }
        rest.remove_prefix(kRecordHeaderSize + length);
    }
    data = std::move(read);
    return ExtensionOutcome::Read;
}

void ApplyExtension(ExtensionData&& data, Plotter& plotter) noexcept {
    plotter.parameters.entries = std::move(data.parameters);
    plotter.otherExtensionRecords = std::move(data.otherRecords);
}

} // namespace curvix
