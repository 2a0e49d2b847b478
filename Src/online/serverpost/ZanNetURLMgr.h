#pragma once

#include <cstdint>
#include <string>

// Builds the host of each try of a server post from a host suffix: "try%i.srv%i.%s" with tries 1
// to 3 on servers 1 to 12. It remembers the last host that worked and the last that failed, so
// tries move over a failed host and later posts begin where one worked.
class CZanNetURLMgr {
public:
  static constexpr int32_t kServers = 12;

  virtual ~CZanNetURLMgr() = default;
  // Keeps the suffix and picks the first server at random (the generator seeded with the time).
  virtual bool Init(const char* suffix);
  virtual void Term();
  // The host for the next try, given the hosts of the last two ("" for none).
  virtual std::string GetURL(const std::string& current, const std::string& previous);
  virtual void MarkGood(const std::string& host);
  virtual void MarkBad(const std::string& host);

  const std::string& GetSuffix() const { return m_sSuffix; }
  int32_t GetServer() const { return m_nServer; }

protected:
  std::string m_sSuffix;
  bool m_bInitialised = false;

private:
  struct Remembered {
    std::string sUrl;
    int32_t nServer = 0;
    int32_t nTry = 0;
  };

  std::string MakeHost(int32_t tryNumber, int32_t server) const;
  void Remember(Remembered& slot, const std::string& host) const;
  void NextServer();
  int32_t BadTryOn(int32_t server) const;
  std::string FirstTry();
  std::string SecondTry(const std::string& current);
  std::string LaterTry(const std::string& current, const std::string& previous);

  int32_t m_nServer = 1;
  Remembered m_Bad;
  Remembered m_Good;
};

// The try and server numbers of a host: its first and second runs of decimal digits (0 without).
void ZanNetURLNumbers(const std::string& host, int32_t* tryNumber, int32_t* server);
