// Named, typed references to variables that read and write them as text.
// The console keeps its variables this way and the any container prints its
// value through one. Text forms are those of the standard stream operators
// (integers in decimal, bool as "1"/"0").
#ifndef VELK_UTILS_CONTAINERS_ANYCONTAINER_VARREF_H
#define VELK_UTILS_CONTAINERS_ANYCONTAINER_VARREF_H

#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>

#include "velk/utils/string/stringstream.h"

namespace velk {

// The readable name of a type ("int", "bool", "unsigned int",
// "std::string"...), for display only.
std::string ReadableTypeName(const std::type_info& type);

class CVarRefBase
{
public:
    virtual ~CVarRefBase() = default;

    // Sets the variable from text. Read-only references and text that does
    // not parse leave the variable unchanged.
    virtual void SetValue(const std::string& text) = 0;
    // The variable's value as text.
    virtual std::string GetValue() const = 0;

    virtual std::string GetName() const { return mName; }
    virtual std::string GetTypeName() const { return mTypeName; }
    virtual bool IsReadOnly() const { return mReadOnly; }

protected:
    CVarRefBase(std::string name, std::string typeName, bool readOnly)
        : mName(std::move(name)), mTypeName(std::move(typeName)), mReadOnly(readOnly)
    {
    }

private:
    std::string mName;
    std::string mTypeName;
    bool mReadOnly;
};

// A read-only view of a variable. The target is not owned and must outlive
// the reference.
template <class T>
class CVarRefConst : public CVarRefBase
{
public:
    CVarRefConst(const T* target, std::string name)
        : CVarRefBase(std::move(name), ReadableTypeName(typeid(T)), true), mTarget(target)
    {
    }

    void SetValue(const std::string&) override {}
    std::string GetValue() const override { return ConvertToString(*mTarget); }

private:
    const T* mTarget;
};

// A read-write reference to a variable owned elsewhere (a task's member); the
// target must outlive the reference. Text is read with the extraction
// operator, so "12ab" sets 12 and "true" leaves a bool unchanged.
template <class T>
class CVarRef : public CVarRefBase
{
public:
    CVarRef(T* target, std::string name, bool readOnly = false)
        : CVarRefBase(std::move(name), ReadableTypeName(typeid(T)), readOnly), mTarget(target)
    {
    }

    void SetValue(const std::string& text) override
    {
        if (!IsReadOnly())
            ConvertFromString(text, *mTarget);
    }
    std::string GetValue() const override { return ConvertToString(*mTarget); }

private:
    T* mTarget;
};

// A variable that owns its value, empty at construction (the console's string
// variables made by assignment). SetValue takes the whole text.
template <class T>
class CVarRefEmpty : public CVarRefBase
{
public:
    CVarRefEmpty(std::string name, bool readOnly)
        : CVarRefBase(std::move(name), ReadableTypeName(typeid(T)), readOnly)
    {
    }

    void SetValue(const std::string& text) override
    {
        if (!IsReadOnly())
            mValue = text;
    }
    std::string GetValue() const override { return ConvertToString(mValue); }

private:
    T mValue{};
};

// A stand-in for types without stream operators: reads as "" and ignores
// writes. The target is not owned.
template <class T>
class CVarRefDummy : public CVarRefBase
{
public:
    CVarRefDummy(T* target, std::string name)
        : CVarRefBase(std::move(name), ReadableTypeName(typeid(T)), true), mTarget(target)
    {
    }

    void SetValue(const std::string&) override {}
    std::string GetValue() const override { return ""; }

private:
    [[maybe_unused]] T* mTarget;
};

// The read-only reference that suits T: a CVarRefConst where T can be
// printed, a CVarRefDummy otherwise. The caller owns the result.
template <class T>
CVarRefBase* NewVarRefConst(const T* target, const std::string& name)
{
    if constexpr (HasStreamInsertion<T>::value)
        return new CVarRefConst<T>(target, name);
    else
        return new CVarRefDummy<T>(const_cast<T*>(target), name);
}

}  // namespace velk

#endif
