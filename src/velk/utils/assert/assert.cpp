// The assertion record, the ignore list, the ban flag and the default
// handler.
#include "velk/utils/assert/assert.h"

#include "velk/utils/assert/assertwindow.h"
#include "velk/utils/containers/anycontainer/varref.h"
#include "velk/utils/log/log.h"

namespace velk {

void CAssert::Watch(CVarRefBase* variable)
{
    if (variable == nullptr)
        return;
    CAssertVariable watched;
    watched.typeName = variable->GetTypeName();
    watched.name = variable->GetName();
    watched.readOnly = variable->IsReadOnly();
    watched.variable = variable;
    variables.push_back(watched);
}

bool CAssert::IsIgnored() const
{
    const CAssertSettings& settings = GetAssertSettings();
    if (settings.banned)
        return true;
    for (const auto& place : settings.ignored)
        if (place.first == file && place.second == line)
            return true;
    return false;
}

void CAssert::IgnoreThis() const
{
    GetAssertSettings().ignored.emplace_back(file, line);
}

void AssertDialogHandler(CAssert& record)
{
    if (record.IsIgnored())
        return;
    if (GetAssertSettings().currentWindow != nullptr) {
        // Raised while the dialog is up (from a watched value): one at a time.
        CLog::GetSingletonPtr()->Error()
            << "[ERROR] CAssert: another assertion while the dialog is open: " << record.message
            << std::endl;
        return;
    }
    CAssertWindow window(record);
    window.Run();
}

CAssertSettings& GetAssertSettings()
{
    static CAssertSettings settings;
    return settings;
}

void ResetAssertSettings()
{
    GetAssertSettings() = CAssertSettings();
}

}  // namespace velk
