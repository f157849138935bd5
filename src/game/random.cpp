// (placeholder until the module's first commit)
