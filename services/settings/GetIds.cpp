#include "services/settings/GetIds.h"

#include "engine/device/Device.h"
#include "services/settings/NetworkPopupBase.h"

namespace rp {

Ref<GetIds> GetIds::Instance;
bool GetIds::isAlreadyOpen = false;
bool GetIds::isAlreadySend = false;
bool GetIds::isAlreadyCreate = false;
bool GetIds::dataNotLoadCount = false;
const ClassWideFields kClassWideFields(GetIds::isAlreadyOpen, GetIds::isAlreadySend, GetIds::isAlreadyCreate,
                                       GetIds::dataNotLoadCount);
Ref<NetworkPopupBase> NetworkPopupBase::Instance;

void GetIds::Awake() {
  if (!Instance) {
    Instance = this;
    DontDestroyOnLoad(gameObject());
  }
}

void GetIds::FixedUpdate() {
  NetworkAvailabilty = Engine::Current().system<Device>().networkReachable();
  if (!NetworkAvailabilty && NetworkPopupBase::Instance) NetworkPopupBase::Instance->OpenWindow();
}

const GetIds& GetIds::Current() {
  static const GetIds defaults;
  return Instance ? *Instance : defaults;
}

}  // namespace rp
