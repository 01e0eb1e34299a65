// CHandOver<Result>: the slot through which the program hands a lower layer
// the maker of something that only a higher layer can make (a platform
// piece behind an interface). The lower layer keeps one slot at namespace
// scope and makes its objects through it, with a fallback of its own while
// nothing is handed over:
//
//     CHandOver<std::unique_ptr<IStream>> gStreams;     // namespace scope
//     gStreams.Set(&MakeTcpStream);                     // where the program is put together
//     auto stream = gStreams.Make([] { return std::unique_ptr<IStream>(new CNoStream); });
//
// The slot is a plain function pointer with a constexpr constructor, so it
// is constant-initialised: ready before any dynamic initialiser runs, and
// safe to use at any time, static initialisation and exit included.
#ifndef VELK_DESIGNPATTERNS_HANDOVER_H
#define VELK_DESIGNPATTERNS_HANDOVER_H

#include <utility>

namespace velk {

template <class Result>
class CHandOver
{
public:
    typedef Result (*Maker)();

    constexpr CHandOver() = default;

    // Takes the maker (null: none) and returns the previous one.
    Maker Set(Maker maker)
    {
        const Maker previous = mMaker;
        mMaker = maker;
        return previous;
    }
    Maker Get() const { return mMaker; }

    // The handed-over maker's result; fallback() when no maker is handed
    // over or it made nothing (a null result).
    template <class Fallback>
    Result Make(Fallback fallback) const
    {
        Result made = mMaker != nullptr ? mMaker() : Result();
        if (made == nullptr)
            return fallback();
        return made;
    }

private:
    Maker mMaker = nullptr;
};

}  // namespace velk

#endif
