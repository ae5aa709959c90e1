/*
 * A single macro list names the libcrypto functions in use, and CryptoLibrary expands it twice:
 * into one typed pointer per function, and into the Bind expression that fills those pointers.
 * Crypto() hands out the bound table, and callers write Crypto().BIO_free(bio) where they would
 * otherwise name the function directly. The OpenSSL headers are still needed for the declarations,
 * types and constants.
 */
#pragma once
// OpenSSL's libcrypto (certificates, keys, PKCS#12 identities, CMS signatures), opened when a
// signature is first made, read or checked rather than linked: a process that never meets a
// signature would otherwise map and relocate its four megabytes at start. The signature toolkit
// calls it through this table.

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/safestack.h>
#include <openssl/x509.h>

#include "platform/system_library.h"

namespace Core::OpenSsl {

// An entry must be a real function declared by the headers above, since its type is taken from
// that declaration. Convenience macros cannot be listed; the function beneath them is, as with
// BIO_ctrl under BIO_get_mem_data. A call through Crypto() to a function that is not listed does
// not compile, and a listed one the opened library lacks makes loading fail. Keep the backslash on
// each line but the last; a // comment ending in one would swallow the entries after it.
#define KELO_CRYPTO_FUNCTIONS(X)   \
  X(ASN1_OCTET_STRING_free)        \
  X(ASN1_STRING_get0_data)         \
  X(ASN1_STRING_length)            \
  X(ASN1_STRING_to_UTF8)           \
  X(ASN1_TIME_compare)             \
  X(BIO_clear_flags)               \
  X(BIO_ctrl)                      \
  X(BIO_free)                      \
  X(BIO_get_data)                  \
  X(BIO_get_new_index)             \
  X(BIO_meth_new)                  \
  X(BIO_meth_set_create)           \
  X(BIO_meth_set_ctrl)             \
  X(BIO_meth_set_read)             \
  X(BIO_new)                       \
  X(BIO_new_mem_buf)               \
  X(BIO_read)                      \
  X(BIO_s_mem)                     \
  X(BIO_set_data)                  \
  X(BIO_set_init)                  \
  X(BN_bin2bn)                     \
  X(BN_free)                       \
  X(BN_is_zero)                    \
  X(BN_to_ASN1_INTEGER)            \
  X(CMS_ContentInfo_free)          \
  X(CMS_SignerInfo_get0_algs)      \
  X(CMS_add1_signer)               \
  X(CMS_final)                     \
  X(CMS_get0_SignerInfos)          \
  X(CMS_is_detached)               \
  X(CMS_set1_signers_certs)        \
  X(CMS_sign)                      \
  X(CMS_verify)                    \
  X(CRYPTO_clear_free)             \
  X(CRYPTO_free)                   \
  X(ERR_clear_error)               \
  X(ERR_peek_last_error)           \
  X(EVP_DigestFinal_ex)            \
  X(EVP_DigestInit_ex)             \
  X(EVP_DigestUpdate)              \
  X(EVP_MD_CTX_free)               \
  X(EVP_MD_CTX_new)                \
  X(EVP_PKEY2PKCS8)                \
  X(EVP_PKEY_CTX_free)             \
  X(EVP_PKEY_CTX_new)              \
  X(EVP_PKEY_CTX_set_rsa_padding)  \
  X(EVP_PKEY_CTX_set_signature_md) \
  X(EVP_PKEY_Q_keygen)             \
  X(EVP_PKEY_free)                 \
  X(EVP_PKEY_get_base_id)          \
  X(EVP_PKEY_get_size)             \
  X(EVP_PKEY_verify)               \
  X(EVP_PKEY_verify_init)          \
  X(EVP_sha1)                      \
  X(EVP_sha256)                    \
  X(OPENSSL_init_crypto)           \
  X(OPENSSL_sk_num)                \
  X(OPENSSL_sk_value)              \
  X(OSSL_LIB_CTX_free)             \
  X(OSSL_LIB_CTX_new)              \
  X(OSSL_LIB_CTX_set0_default)     \
  X(OSSL_PROVIDER_load)            \
  X(PKCS12_create)                 \
  X(PKCS12_free)                   \
  X(PKCS12_parse)                  \
  X(PKCS8_PRIV_KEY_INFO_free)      \
  X(X509_NAME_ENTRY_get_data)      \
  X(X509_NAME_add_entry_by_NID)    \
  X(X509_NAME_entry_count)         \
  X(X509_NAME_free)                \
  X(X509_NAME_get_entry)           \
  X(X509_NAME_get_index_by_NID)    \
  X(X509_NAME_new)                 \
  X(X509_STORE_free)               \
  X(X509_STORE_new)                \
  X(X509_cmp)                      \
  X(X509_free)                     \
  X(X509_get0_notBefore)           \
  X(X509_get0_pubkey)              \
  X(X509_get_serialNumber)         \
  X(X509_get_subject_name)         \
  X(X509_getm_notAfter)            \
  X(X509_getm_notBefore)           \
  X(X509_gmtime_adj)               \
  X(X509_new)                      \
  X(X509_set_issuer_name)          \
  X(X509_set_pubkey)               \
  X(X509_set_subject_name)         \
  X(X509_set_version)              \
  X(X509_sign)                     \
  X(X509_time_adj_ex)              \
  X(X509_up_ref)                   \
  X(d2i_ASN1_OCTET_STRING)         \
  X(d2i_AutoPrivateKey)            \
  X(d2i_CMS_ContentInfo)           \
  X(d2i_PKCS12)                    \
  X(d2i_X509)                      \
  X(i2d_CMS_ContentInfo)           \
  X(i2d_PKCS12)                    \
  X(i2d_PKCS8_PRIV_KEY_INFO)       \
  X(i2d_X509)

// The pointers stay null until Bind has run. They are data members, so &CryptoLibrary::BIO_free is
// a pointer to a data member, the form by which Deleter tells a table entry from an ordinary
// function. Bind is one return expression that starts from true and gains an expansion per entry,
// so a new entry needs no other edit.
struct CryptoLibrary {
// For BIO_free this gives "decltype(&::BIO_free) BIO_free = nullptr;". The leading :: picks
// OpenSSL's declaration rather than the member being declared, and decltype does not evaluate its
// operand, so no link-time reference to the function arises.
#define KELO_CRYPTO_POINTER(name) decltype(&::name) name = nullptr;
  KELO_CRYPTO_FUNCTIONS(KELO_CRYPTO_POINTER)
#undef KELO_CRYPTO_POINTER
  bool Bind(void* library) { return true KELO_CRYPTO_FUNCTIONS(KELO_BIND_SYSTEM_EXPORT); }
};

// The opened library; throws std::runtime_error when it cannot be opened or lacks a function.
const CryptoLibrary& Crypto();

}  // namespace Core::OpenSsl
