// The keyboard's queues, key-state table, bindings and dispatch.
#include "velk/platform/keyboard.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>

#include "velk/utils/eventbridge/eventbridge.h"

namespace velk {

class CKeyboard::CKeyboardImpl : public IKeyboardListener
{
public:
    using EventList = std::vector<CSmartPtr<IKeyEvent>>;

    // The listener side only queues.
    void OnKeyDown(int key) override { pressed.push_back(key); }
    void OnKeyUp(int key) override { released.push_back(key); }

    void ProcessKeys(std::deque<int>& queue, bool down)
    {
        while (!queue.empty()) {
            const int key = queue.front();
            queue.pop_front();
            Dispatch(key, down);
        }
    }

    // Offers the key to one event; true when the event consumed it.
    static bool Offer(IKeyEvent* event, int key, bool down)
    {
        if (down ? !event->WantsKeyDown() : !event->WantsKeyUp())
            return false;
        if (down)
            event->OnKeyDown(key);
        else
            event->OnKeyUp(key);
        return event->ConsumesKey();
    }

    void Dispatch(int key, bool down)
    {
        if (key >= 0 && key < kKeyStateSize)
            keyState[key] = down ? 1 : 0;
        const auto found = bindings.find(key);
        if (found == bindings.end())
            return;
        // Copies: an event may bind or add events while it runs. The copy
        // of the bindings also keeps each event alive through its call.
        const EventList bound = found->second;
        const std::vector<IKeyEvent*> allKeys = allKeysEvents;

        std::size_t next = 0;  // the first all-keys event not yet offered the key
        for (const CSmartPtr<IKeyEvent>& binding : bound) {
            while (next < allKeys.size() &&
                   allKeys[next]->GetPriority() <= binding->GetPriority()) {
                if (Offer(allKeys[next++], key, down))
                    return;
            }
            if (Offer(binding.Get(), key, down))
                break;
        }
        while (next < allKeys.size()) {
            if (Offer(allKeys[next++], key, down))
                return;
        }
    }

    // Keeps the key's list in ascending priority order, the new event before
    // those of equal priority.
    void Insert(int key, const CSmartPtr<IKeyEvent>& event)
    {
        EventList& list = bindings[key];
        const int priority = event->GetPriority();
        auto position = list.end();
        while (position != list.begin() && (position - 1)->Get()->GetPriority() >= priority)
            --position;
        list.insert(position, event);
    }

    std::deque<int> pressed;
    std::deque<int> released;
    std::array<unsigned char, kKeyStateSize> keyState{};
    std::map<int, EventList> bindings;
    std::vector<IKeyEvent*> allKeysEvents;  // not owned, by ascending priority
};

CKeyboard::CKeyboard() : mImpl(std::make_unique<CKeyboardImpl>())
{
    CEventBridge::GetSingletonPtr()->AddKeyboardListener(mImpl.get());
}

CKeyboard::~CKeyboard()
{
    CEventBridge::GetSingletonPtr()->RemoveKeyboardListener(mImpl.get());
}

void CKeyboard::AddKeyEvent(IKeyEvent* event, int priority)
{
    if (event == nullptr)
        return;
    event->SetPriority(priority);
    std::vector<IKeyEvent*>& events = mImpl->allKeysEvents;
    events.push_back(event);
    std::stable_sort(events.begin(), events.end(), [](IKeyEvent* a, IKeyEvent* b) {
        return a->GetPriority() < b->GetPriority();
    });
}

void CKeyboard::BindKeyEvent(int key, const CSmartPtr<IKeyEvent>& event, int priority)
{
    if (!event)
        return;
    event->SetPriority(priority);
    mImpl->Insert(key, event);
}

void CKeyboard::BindKeyEvents(const std::vector<int>& keys, const CSmartPtr<IKeyEvent>& event,
                              int priority)
{
    if (!event)
        return;
    event->SetPriority(priority);
    event->SetKeyState(mImpl->keyState.data());
    for (int key : keys)
        mImpl->Insert(key, event);
}

void CKeyboard::Update()
{
    mImpl->ProcessKeys(mImpl->pressed, true);
    mImpl->ProcessKeys(mImpl->released, false);
}

}  // namespace velk
