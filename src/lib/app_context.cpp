/*
 * Builds the application's context from embedded JSON and, in automation runs only, lets
 * environment variables replace some of it. The readers take required members with at(), which
 * throws, and optional ones with value() and a default. The exceptions meet in app_context, which
 * turns them into a failure, so a half-read context never gets out.
 */
#include "lib/app_context.hpp"

#include <cstdlib>

#include "lib/service_address.hpp"
#include "platform/embedded.hpp"

namespace pelmarsh_lib {
namespace {

using Texts = std::vector<std::string>;

// The braces go into the endpoint as they stand: the text is joined by plain concatenation, and
// nothing here fills them in.
constexpr std::string_view update_path = "/v1/update/{{target}}/{{arch}}/{{current_version}}";

Json read_config(const std::string& path) {
  return Json::parse(embedded_file(path).value_or(""));
}

WindowOptions read_window(const Json& window) {
  return {
      .label = window.at("label"),
      .url = window.at("url"),
      .title = window.at("title"),
      .size = {window.at("width"), window.at("height")},
      .min_size = Size{window.at("minWidth"), window.at("minHeight")},
  };
}

Capability read_capability(const Json& file) {
  // Windows and commands are required, while a capability without "urls" gets an empty list.
  return {file.at("windows").get<Texts>(), file.at("commands").get<Texts>(), file.value("urls", Texts())};
}

void override_from(const char* variable, std::string& setting) {
  // A variable that is set but empty still replaces the setting; only an unset one leaves it
  // alone.
  if (const char* value = std::getenv(variable)) setting = value;
}

LegalPages read_legal_pages(const Json& services) {
  // Either the whole object or single pages may be missing, and neither is an error.
  const Json pages = services.value("legalPages", Json::object());
  return {pages.value("terms", ""), pages.value("licenseAgreement", ""), pages.value("privacy", "")};
}

AppContext read_context() {
  const Json app = read_config("/config/app.json");
  const Json services = read_config("/config/services.json");
  AppContext context{
      .product_name = app.at("productName"),
      .version = app.at("version"),
      .identifier = app.at("identifier"),
      .main_window = read_window(app.at("mainWindow")),
      .service_url = services.at("serviceUrl"),
      .trakt_key = services.at("traktKey"),
      .legal_pages = read_legal_pages(services),
      .updater = {services.at("updater").at("endpoints").get<Texts>(), services.at("updater").at("publicKey")},
  };
  for (const auto& icon : app.at("icons").get<Texts>()) context.icons.push_back("/config/" + icon);
  for (const auto& path : embedded_folder("/config/capabilities/")) {
    context.capabilities.push_back(read_capability(read_config(path)));
  }
  const char* automation = std::getenv("BRINDLE_AUTOMATION");
  // Only the exact text "1" counts, so "true" leaves automation off. The null check comes first
  // because a string_view must not be built from null.
  context.automation = automation && std::string_view(automation) == "1";
  if (context.automation) {
    override_from("BRINDLE_SERVICE_URL", context.service_url);
    override_from("BRINDLE_TRAKT_KEY", context.trakt_key);
    override_from("BRINDLE_UPDATE_KEY", context.updater.public_key);
    // By now service_url holds the variable's value, so the one endpoint built from it replaces
    // the whole configured list. If the variable isn't set, the configured endpoints stay.
    if (std::getenv("BRINDLE_SERVICE_URL"))
      context.updater.endpoints = {context.service_url + std::string(update_path)};
  }
  // Comes after the overrides, so that an address from the environment goes through the same call
  // as the configured one.
  context.service_url = accepted_service_url(context.service_url, context.automation);
  return context;
}

}  // namespace

Result<AppContext> app_context() {
  try {
    // A missing member, a wrong type and malformed text all throw types derived from this
    // exception.
    return read_context();
  } catch (const Json::exception& error) {
    return failure(error.what());
  }
}

}  // namespace pelmarsh_lib
