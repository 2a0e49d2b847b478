/*
 * Builds request addresses and checks them with libcurl's parser alone, without connecting.
 */
#include "platform/net/NetUrl.h"

#include <curl/curl.h>

std::string NetBuildUrl(const char* host, const char* path, bool plainHttp) {
  std::string url = plainHttp ? "http://" : "https://";
  url += host;
  if (path[0] != '/') {
    url += '/';
  }
  url += path;
  return url;
}

bool NetIsUrlAccepted(const std::string& url) {
  CURLU* parsed = curl_url();
  if (parsed == nullptr) {
    return false;
  }
  const CURLUcode result = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
  curl_url_cleanup(parsed);
  return result == CURLUE_OK;
}
