// File names.
#include "velk/io/filename.h"

#include "velk/io/filesystem.h"

namespace velk {

bool CFileName::Exists() const
{
    return CFileSystem::GetSingletonPtr()->GetFileInfo(*this).exists;
}

}  // namespace velk
