/*
 * Forwards the four typed reads behind the DVR properties to the platform's remote variable
 * service, which is looked up anew on every call, so that service must be reachable whenever a
 * property is read.
 */
#include "core/remote_variables.h"

#include "platform/services/services.h"

namespace deckrunner {

bool DVR::Bool(const char* key, bool defaultValue) {
  return engine::Services::RemoteVariables().GetBool(key, defaultValue);
}

int DVR::Int(const char* key, int defaultValue) {
  return engine::Services::RemoteVariables().GetInt(key, defaultValue);
}

double DVR::Float(const char* key, double defaultValue) {
  return engine::Services::RemoteVariables().GetFloat(key, defaultValue);
}

std::string DVR::String(const char* key, const char* defaultValue) {
  return engine::Services::RemoteVariables().GetString(key, defaultValue);
}

}  // namespace deckrunner
