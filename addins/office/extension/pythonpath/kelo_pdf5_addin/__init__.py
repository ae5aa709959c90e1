"""The Kelo PDF 5 office add-in: its commands, its options and the documents' printing."""
