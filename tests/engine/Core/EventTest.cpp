/*
 * Exercises an event whose handler list changes between raises, from inside a running handler, or
 * because the event itself is destroyed. Handlers append to a vector or bump a counter, and the
 * final contents show both which handlers ran and in what order. They capture test locals by
 * reference, so those locals are declared before the event or outlive its last raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Core/Event.h"

namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderAndStopAfterUnsubscribe)
{
    Engine::Event<int> event;
    std::vector<int> seen;
    const auto first = event.Subscribe([&](int v) { seen.push_back(v); });
    event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Raise(1);
    event.Unsubscribe(first);
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(EventTest, UnsubscribingDuringRaiseIsSafe)
{
    Engine::Event<> event;
    std::vector<char> seen;
    Engine::SubscriptionId a = 0, b = 0;
    // The ids are captured by reference because b gets its value only after this lambda is made.
    // The first raise gives a, c and the second only c.
    a = event.Subscribe([&] {
        seen.push_back('a');
        event.Unsubscribe(a);  // itself
        event.Unsubscribe(b);  // a later handler: must not run in this raise
    });
    b = event.Subscribe([&] { seen.push_back('b'); });
    event.Subscribe([&] { seen.push_back('c'); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'c', 'c'}));
}

TEST(EventTest, SubscribingDuringRaiseWaitsForTheNextRaise)
{
    Engine::Event<> event;
    int late = 0;
    // The second raise adds another inner handler, which again has to wait, so late is 1 and not
    // 2.
    event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, ScopedSubscriptionEndsWithItsScopeAndSurvivesTheEvent)
{
    int calls = 0;
    auto event = std::make_unique<Engine::Event<>>();
    {
        auto subscription = event->SubscribeScoped([&] { ++calls; });
        event->Raise();
    }
    event->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event->HasSubscribers());

    auto orphan = event->SubscribeScoped([&] { ++calls; });
    event.reset();
    orphan.Reset();  // the event is gone: harmless
    EXPECT_FALSE(orphan.IsActive());
}

TEST(EventTest, OwnerDestroyedByAHandlerDoesNotBreakTheRaise)
{
    struct Owner {
        Engine::Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int after = 0;
    owner->changed.Subscribe([&] { owner.reset(); });
    owner->changed.Subscribe([&] { ++after; });
    owner->changed.Raise();
    EXPECT_EQ(after, 1) << "handlers subscribed at the start of the raise still run";
}

}  // namespace
