/*
 * Fetches the remote settings document, copies it over the built-in settings record and acts on
 * what it says. GetData downloads the text and applyDocument writes it into the record in two
 * passes, then starts the pictures, the notification, the promotion and the update check. The
 * static flags limit the retry, the notification, the promotion choice and the optional update
 * window to once, whichever record asks. FixedUpdate watches the network apart from all this.
 */
#include "services/settings/GetIds.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <random>

#include "engine/device/Device.h"
#include "engine/http/Http.h"
#include "engine/json/JsonRecord.h"
#include "services/analytics/AppMetEvents.h"
#include "services/settings/NetworkPopupBase.h"
#include "services/settings/UnityNotification.h"
#include "services/settings/UpdatePopupBase.h"

namespace rp {

Ref<GetIds> GetIds::Instance;
bool GetIds::isAlreadyOpen = false;
bool GetIds::isAlreadySend = false;
bool GetIds::isAlreadyCreate = false;
bool GetIds::dataNotLoadCount = false;
const ClassWideFields kClassWideFields(GetIds::isAlreadyOpen, GetIds::isAlreadySend, GetIds::isAlreadyCreate,
                                       GetIds::dataNotLoadCount);
Ref<NetworkPopupBase> NetworkPopupBase::Instance;
Ref<UpdatePopupBase> UpdatePopupBase::Instance;

namespace {

// The settings document is a few kilobytes; a reply far past that is not ours.
constexpr std::size_t kMaxDocumentBytes = 256 * 1024;

// The stall limit is five seconds but never longer than the whole attempt: a timeout of 10 gives
// 5, a timeout of 3 gives 3.
HttpOptions DocumentRequest(double timeoutSeconds) {
  HttpOptions options;
  options.timeoutSeconds = timeoutSeconds;
  options.stallSeconds = std::min(5.0, timeoutSeconds);
  options.maxBytes = kMaxDocumentBytes;
  return options;
}

// The millisecond of the device's clock picks among equals, as the phone game did; its own generator,
// so that the game's seeded one is left alone.
int PickIndex(std::size_t count) {
  // Also covers an empty list, where the upper bound below would be -1, less than the lower bound
  // of 0, which the distribution forbids.
  if (count < 2) return 0;
  const auto since = Engine::Current().system<Device>().now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000;
  std::mt19937 pick(static_cast<std::uint32_t>(ms));
  return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(pick);
}

// A picture that does not come leaves its place empty; the line says why.
void LogMissingPicture(const char* which, const std::string& url, const HttpResponse& reply) {
  if (reply.result == HttpResult::Cancelled) return;
  Debug::LogWarning(std::string("remote settings: the ") + which + " " + url + " could not be had (" +
                    reply.error + "); none is shown");
}

// Only the upper end is tested, so the index must not be negative; PickIndex never gives a
// negative one.
std::string EntryOrEmpty(const std::vector<std::string>& list, int index) {
  return index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : std::string();
}

}  // namespace

void GetIds::Awake() {
  if (!Instance) {
    Instance = this;
    DontDestroyOnLoad(gameObject());
  }
  // Known from the start, so that the boot's first loading step can already count.
  NetworkAvailabilty = Engine::Current().system<Device>().networkReachable();
}

void GetIds::Start() {
  StartCoroutine(GetData());
}

Routine GetIds::GetData() {
  if (jsonURL.empty()) {
    Debug::Log("remote settings: no address given, playing on the built-in settings");
    co_return;
  }
  // True only while the request is awaited; it is cleared before either outcome is handled, and a
  // retry raises it again.
  _downloading = true;
  const HttpResponse reply = co_await Http::Get(jsonURL, DocumentRequest(documentTimeoutSeconds));
  _downloading = false;
  if (!reply.ok()) {
    onDownloadFailed(reply);
    co_return;
  }
  // Set before the body is parsed, so it means that a reply arrived, not that its settings were
  // applied.
  isDownloaded = true;
  applyDocument(reply.body);
}

void GetIds::onDownloadFailed(const HttpResponse& reply) {
  Debug::LogWarning("remote settings: " + jsonURL + " could not be fetched (" + reply.error +
                    "); the built-in settings stay");
  // Allows one retry: the first failure sets the flag, reports the event and calls GetData again,
  // and the second failure stops here. Setting the flag before the retry keeps a dead address from
  // being asked forever.
  if (dataNotLoadCount) return;
  dataNotLoadCount = true;
  if (AppMetEvents::Instance) AppMetEvents::Instance->DataNotLoadEvent();
  StartCoroutine(GetData());
}

void GetIds::applyDocument(const std::string& body) {
  NewJsonDatasClass document;
  JsonReadOptions options;
  options.source = "remote settings";
  options.maxBytes = kMaxDocumentBytes;
  // The text is read into a separate document first, so a body that cannot be read leaves the
  // record as it was.
  if (!JsonRecord::Fill(body, document, options)) return;
  // The order matters: this pass sets imageURL, which GetImage takes on the next line, and the
  // late pass sets the notification and version fields tested further down.
  document.applyEarlyObjects(*this);
  StartCoroutine(GetImage(imageURL));
  document.applyLateValues(*this);
  fillNotificationTexts(document);
  if (unityNotificationactive && !Title.empty() && !DescriptionText.empty() && !isAlreadySend) {
    isAlreadySend = true;
    if (UnityNotification::Instance) UnityNotification::Instance->createNotification();
  }
  if (!isAlreadyCreate) {
    isAlreadyCreate = true;
    choosePromotion(document.inGame_Promotion);
  }
  checkForUpdates();
}

void GetIds::fillNotificationTexts(const NewJsonDatasClass& document) {
  Title = document.unityNotification.Title;
  DescriptionText = document.unityNotification.DescriptionText;
}

// The number of titles decides the draw. With three titles and two picture addresses, index 2
// gives the third title and an empty address, for which GetAppPromoImage fetches nothing.
void GetIds::choosePromotion(const NewJsonDatasClass::InGamePromotion& promotion) {
  inAppPromoActive = promotion.active;
  inAppPromoTitles = promotion.Title;
  inAppPromoImageURLs = promotion.ImageURL;
  appOpenURLs = promotion.OpenURL;
  // Lists of unequal length give the shorter ones an empty entry rather than a read past their end.
  const int chosen = PickIndex(inAppPromoTitles.size());
  inAppPromoTitle = EntryOrEmpty(inAppPromoTitles, chosen);
  inAppPromoImageURL = EntryOrEmpty(inAppPromoImageURLs, chosen);
  appOpenURL = EntryOrEmpty(appOpenURLs, chosen);
  StartCoroutine(GetAppPromoImage(inAppPromoImageURL));
}

void GetIds::checkForUpdates() {
  const float installed = VersionNumber(Engine::Current().system<Device>().appVersion());
  UpdatePopupBase* popup = UpdatePopupBase::Instance.get();
  // The compulsory update comes first and ends the check, so only one kind of window opens. With
  // 1.2 installed, an older-version code of 1.3 leads here; with a code of 1.1, a Game_Version of
  // "1.4" leads to the optional window below, once per run.
  if (updateActive && installed < update_OlderVersion_Code) {
    if (popup == nullptr) return;
    popup->ShowWindow(false);
    popup->CheckForCompulsoryUpdates();
    return;
  }
  if (!Game_Version.empty() && VersionNumber(Game_Version) > installed && !isAlreadyOpen) {
    isAlreadyOpen = true;
    if (popup == nullptr) return;
    popup->ShowWindow(true);
    popup->CheckForUpdates();
  }
}

// The address is taken by value because the coroutine outlives the call; a reference to imageURL
// could change or dangle while the picture loads.
Routine GetIds::GetImage(std::string url) {
  if (url.empty()) co_return;
  const HttpResponse reply = co_await Http::GetPicture(url);
  if (reply.ok()) {
    shareImageTex = reply.picture;
  } else {
    LogMissingPicture("share picture", url, reply);
  }
}

Routine GetIds::GetAppPromoImage(std::string url) {
  if (url.empty()) co_return;
  const HttpResponse reply = co_await Http::GetPicture(url);
  if (reply.ok()) {
    appPromoOpenImage = reply.picture;
  } else {
    LogMissingPicture("promotion picture", url, reply);
  }
}

// The whole text must be one number: "1.4" gives 1.4, while "1.4.2" stops at the second dot and
// gives 0. from_chars ignores the locale, so the decimal point is a dot on every device.
float GetIds::VersionNumber(const std::string& text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end ? value : 0.0f;
}

// OpenWindow is called again on every step while the network is away, not just when it drops.
void GetIds::FixedUpdate() {
  NetworkAvailabilty = Engine::Current().system<Device>().networkReachable();
  if (!NetworkAvailabilty && NetworkPopupBase::Instance) NetworkPopupBase::Instance->OpenWindow();
}

// The defaults are built on the first call and kept, so the reference stays valid either way; they
// never receive downloaded values.
const GetIds& GetIds::Current() {
  static const GetIds defaults;
  return Instance ? *Instance : defaults;
}

}  // namespace rp
