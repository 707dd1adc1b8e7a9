// Registry functions: see registry.h
