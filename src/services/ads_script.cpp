/*
 * Passes advert requests from scene controls to the shared facade. The facade is looked up anew
 * for every request, so the component keeps no pointer that could outlive it, and a request
 * without a facade is dropped.
 */
#include "services/ads_script.hpp"

#include "platform/reflection_builder.hpp"
#include "services/corvel_ads_manager.hpp"

namespace vandor {

namespace {

template <class F>
void with_facade(F&& call) {
    if (CorvelAdsManager* facade = CorvelAdsManager::Instance.get()) call(*facade);
}

}  // namespace

void AdsScript::ShowSmallBanner() {
    with_facade([](CorvelAdsManager& ads) { ads.ShowSmallAdmobBanner(); });
}

void AdsScript::HideSmallBanner() {
    with_facade([](CorvelAdsManager& ads) { ads.HideSmallAdmobBanner(); });
}

void AdsScript::ShowMediumBanner() {
    // What is called medium here is the large banner of the facade.
    with_facade([](CorvelAdsManager& ads) { ads.ShowLargeAdmobBanner(); });
}

void AdsScript::HideMediumBanner() {
    with_facade([](CorvelAdsManager& ads) { ads.HideLargeAdmobBanner(); });
}

void AdsScript::ShowInterstitial() {
    with_facade([](CorvelAdsManager& ads) { ads.ShowVideoOrInterstitial(true, true, nullptr); });
}

void register_ads_script() {
    // The operation names are strings of their own: renaming a method leaves the name under which
    // it is registered unchanged.
    TypeRegistry::global()
        .component<AdsScript>("AdsScript")
        .op("ShowSmallBanner", &AdsScript::ShowSmallBanner)
        .op("HideSmallBanner", &AdsScript::HideSmallBanner)
        .op("ShowMediumBanner", &AdsScript::ShowMediumBanner)
        .op("HideMediumBanner", &AdsScript::HideMediumBanner)
        .op("ShowInterstitial", &AdsScript::ShowInterstitial);
}

}  // namespace vandor
