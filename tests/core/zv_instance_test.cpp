/*
 * Checks shared instances reached through a static Instance(): one object per class, with InitData
 * run once before the first call returns. The difficult case is InitData asking for an instance
 * that is still being initialised, its own or that of a partner. The objects keep their state
 * after a test ends.
 */
#include "core/zv_instance.h"

#include <gtest/gtest.h>

#include "core/singleton.h"

namespace zorvek {

namespace {

class SelfReadingService : public ZVInstance<SelfReadingService> {
  public:
    int initCalls = 0;
    const SelfReadingService* seenInInit = nullptr;

    void InitData() override {
        ++initCalls;
        // Runs while the outer Instance() call is still busy, so it must yield this very object
        // instead of starting a second initialisation.
        seenInInit = &Instance();
    }

  private:
    // The base makes the object and needs access to the private constructor.
    friend class ZVInstance<SelfReadingService>;
    SelfReadingService() = default;
};

class ServiceB;

// A and B reach each other from their InitData: each must be made and initialised only once.
class ServiceA : public ZVInstance<ServiceA> {
  public:
    void InitData() override;
    int initCalls = 0;
    const ServiceB* partner = nullptr;
};

class ServiceB : public ZVInstance<ServiceB> {
  public:
    void InitData() override {
        ++initCalls;
        partner = &ServiceA::Instance();
    }
    int initCalls = 0;
    const ServiceA* partner = nullptr;
};

// Defined after ServiceB because calling ServiceB::Instance() needs the complete class.
void ServiceA::InitData() {
    ++initCalls;
    partner = &ServiceB::Instance();
}

class PlainSingleton : public Singleton<PlainSingleton> {
  public:
    int value = 0;

  private:
    friend class Singleton<PlainSingleton>;
    PlainSingleton() = default;
};

TEST(ZVInstanceTest, InstanceReadInsideInitDataIsTheObjectUnderConstruction) {
    SelfReadingService& first = SelfReadingService::Instance();
    EXPECT_EQ(first.seenInInit, &first);
    EXPECT_EQ(&SelfReadingService::Instance(), &first);
    EXPECT_EQ(first.initCalls, 1);
}

TEST(ZVInstanceTest, ServicesReachingEachOtherFromInitDataAreMadeOnce) {
    // Making A runs its InitData, which makes B, whose InitData asks for A again and gets the
    // unfinished A. The call for B below then finds it already made.
    ServiceA& a = ServiceA::Instance();
    ServiceB& b = ServiceB::Instance();
    EXPECT_EQ(a.partner, &b);
    EXPECT_EQ(b.partner, &a);
    EXPECT_EQ(a.initCalls, 1);
    EXPECT_EQ(b.initCalls, 1);
}

TEST(SingletonTest, InstanceIsSharedAndKeepsItsState) {
    PlainSingleton::Instance().value = 7;
    EXPECT_EQ(PlainSingleton::Instance().value, 7);
    EXPECT_EQ(&PlainSingleton::Instance(), &PlainSingleton::Instance());
}

}  // namespace

}  // namespace zorvek
