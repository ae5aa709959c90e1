#pragma once
// One product's update: its installed version (from its current-version policy), and the latest
// version and download link the update web service reports. Construction does the query, once;
// the offer to the user is filled in by the program.

#include <boost/noncopyable.hpp>
#include <memory>
#include <string>

#include "updatemanager/version.h"

namespace UpdateManager {

// The installed version of a product.
class IGetCurrentProductVersion {
 public:
  virtual ~IGetCurrentProductVersion() = default;
  // True with `version` filled when the version is known.
  virtual bool GetCurrentVersion(Version& version) = 0;
};

class UpdaterBase : private boost::noncopyable {
 public:
  enum State : int { UpToDate = 0, UpdateAvailable = 1, NotCompared = 2 };

  virtual ~UpdaterBase() = default;

  virtual std::wstring GetProductName() const = 0;
  // Presents the update; true when the user accepted it.
  virtual bool OfferUpdate() = 0;
  // UpdateAvailable when the service's version is above the installed one, else UpToDate.
  virtual void CompareVersions();

  const std::wstring& GetUpdateUrl() const { return m_Url; }
  int GetState() const { return m_State; }
  bool IsValid() const { return m_Valid; }
  const Version& GetAvailableVersion() const { return m_Available; }
  const Version& GetCurrentVersion() const { return m_Current; }

 protected:
  // Asks the policy for the installed version and, when it is known, the service for the latest.
  UpdaterBase(int productId, const std::shared_ptr<IGetCurrentProductVersion>& policy);

  // Reads the service's answer for the product: the numbers after "<main>", "<minor>", "<build1>"
  // and "<build2>", then the link after "<url>", in that order, each ended by a "<". Any failure
  // leaves the updater invalid.
  void CheckForUpdate(int productId);
  // The same reading of an answer's text.
  void ReadVersionInfo(const std::wstring& reply);

  Version m_Available;
  Version m_Current;
  std::wstring m_Url;
  int m_State = NotCompared;
  bool m_Valid = false;
};

}  // namespace UpdateManager
